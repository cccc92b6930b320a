// The person animation controller: walks a person along its route points and plays its animations.
// Stand-in: headless motion. Walks go from point to point at a fixed speed and end with the person
// placed at the last point (never on another's tile; a route whose last point only gives the facing ends
// at the point before, turned toward it); animations and reaches end after a fixed number of ticks, a reach giving
// event 0; nothing is drawn. The animation system's skeletal motion and 3D figure replace it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/world/CTilePt.h"

class Bone;
class Character3D;
class HouseView;
class Motion;
class Practice;
class PropertyList;
class ReconStream;
class cXObject;
struct ObjectPlacement;
struct TreeStackFrame;

class TAnimator {
public:
    // Route points a saved controller may hold; a record claiming more is refused.
    static constexpr int16_t kMaxRoutePoints = 4096;
    // Farther than any lot reaches from the origin, in sixteenths of a tile: a position beyond it can
    // only come from a damaged record.
    static constexpr float kFarthestPosition = 1 << 20;
    static constexpr int32_t kEventRingSize = 16;
    // World units walked per tick (a tile in eight ticks).
    static constexpr float kWalkSpeed = 2.0f;
    // Ticks an animation or a reach plays.
    static constexpr int32_t kAnimationTicks = 30;
    // The event a reach gives when the hand arrives.
    static constexpr int16_t kReachEvent = 0;
    // GetWalkStatus.
    static constexpr int32_t kWalkRefused = 0;
    static constexpr int32_t kWalkArrived = 1;
    static constexpr int32_t kWalkUnderWay = 2;

    TAnimator();
    // Stops the practices still playing on the character.
    ~TAnimator();
    TAnimator(const TAnimator&) = delete;
    TAnimator& operator=(const TAnimator&) = delete;

    // Takes the person whose figure this is; its position is taken at the next update.
    void SetupCharacter(cXObject* person);
    // Stops all motion and animation and empties the event ring; the position becomes unknown.
    void Reset();
    // Takes position and direction from the person.
    void SyncToPerson();
    // Forget position and direction; they are taken from the person at the next update.
    void InvalidatePosition() { positionKnown = false; }
    // One tick of motion: walking, then the playing animation, then the outfit's time.
    void Update();

    // Walks `points` from the person's current location. With `lastFaces`, a route of two or more points
    // ends at the point before the last, turned toward the last.
    void StartWalk(const std::vector<WorldPoint>& points, bool lastFaces = false);
    // kWalkUnderWay while walking; after the walk, kWalkArrived when the person could be placed at the
    // last point, else kWalkRefused (also when no walk was made).
    int32_t GetWalkStatus() const { return walking ? kWalkUnderWay : lastWalkStatus; }
    // The target becomes the current position; not walking.
    void StopWalk();
    int16_t IsWalking() const { return walking ? 1 : 0; }
    // Standing (neither walking nor animating): a new walk or animation may start.
    bool IsIdle() const { return !walking && animating == 0; }
    bool IsInterruptible() const { return IsIdle(); }

    // "Animate New": starts an animation on the node's first run and yields until it has played, then
    // answers true.
    int32_t Animate(TreeStackFrame* frame, const int16_t* operands);
    // Starts a reach (a height below 0: no target); true when it could start.
    bool StartReach(float height, int16_t flag);
    // The oldest event; false when the ring is empty.
    bool PopEvent(int32_t* event);
    // Appends a numbered event; false (and dropped) when kEventRingSize are pending.
    bool QueueEvent(int32_t event);
    void EmptyEventRing() { eventRead_ = eventWrite_ = 0; }
    // Applies every property of an event a practice of this person's skeleton fired, in list order.
    void OnAnimationEvent(Practice* practice, Bone* bone, Motion* motion, PropertyList* properties);
    // Data word 30 of the person: while not 0 the house view covers the person.
    int16_t GetPersonDataWord30() const;
    bool IsAnimationDone() const { return animating == 0; }
    void StopAnimation();

    // Headless, every point kind is where the person stands. False while the position is unknown.
    bool GetHandLocation(ObjectPlacement* placement, int16_t kind, const cXObject* object) const;
    // Outfit 0-7 for `ticks` ticks (-1: for good); outfit 0 afterwards.
    void ChangeOutfit(int16_t newOutfit, int32_t ticks);
    void Draw(HouseView* view, bool bright) const {}

    void EmptyAnimationHook(const char* /*name*/) {}
    void EmptyRouteHook(const WorldPoint& /*point*/) {}

    // f32 h, f32 v, f32 direction, s16 route index, s16 point count, per point s32 h then s32 v; from
    // version 13 also s32 event count and s32 animating flag.
    void Reconstitute(ReconStream& stream, uint32_t version);

    float h = 0.0f;
    float v = 0.0f;
    float direction = 0.0f;
    float targetH = 0.0f;
    float targetV = 0.0f;
    bool positionKnown = false;
    bool walking = false;
    int16_t routeIndex = -1;
    std::vector<WorldPoint> route;
    int32_t eventCount = 0;
    int32_t animating = 0;
    int32_t lastWalkStatus = kWalkRefused;
    int32_t animationTicksLeft = 0;
    int16_t outfit = 0;
    int32_t outfitTicksLeft = -1;
    bool lastPointFaces = false;

    // The practice slots: the current animation, the one fading out, the carry and posture layers.
    Practice* mainPractice = nullptr;
    Practice* fadingPractice = nullptr;
    Practice* carryPractice = nullptr;
    Practice* posturePractice = nullptr;
    std::unique_ptr<Character3D> character;
    // The foot kept planted while walking; the state is 1 once its position is recorded.
    Bone* anchorBone = nullptr;
    int32_t anchorState = 0;

private:
    void DressByName(const std::string& name, bool dress);
    void PlaySound(const std::string& name);
    void StepWalk();
    void Arrive();
    // Someone else stands there (on the tile, or held by what stands there, as in a doorway): a walk
    // does not end on another person's tile. Whether an object there lets me in is placement's answer.
    bool TileTakenByOther(const WorldPoint& point) const;

    cXObject* person_ = nullptr;
    int32_t eventRing_[kEventRingSize] = {};
    // Free running; the slot is the counter modulo the ring's size.
    uint32_t eventRead_ = 0;
    uint32_t eventWrite_ = 0;
    // Where a walk that ends facing a point looks.
    WorldPoint facingPoint_;
};

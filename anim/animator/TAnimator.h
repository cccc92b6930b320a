// The person animation controller: plays the person's skills on its 3D character through four
// practice slots, turns the person in place, walks it along its route with planted feet, reaches,
// dresses outfits and receives the events its skills fire; its floating-point position and heading are
// kept in step with the person's integer location.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "sim/world/CTilePt.h"

class AnimationNameTable;
class Bone;
class Character3D;
class CharacterData;
class Motion;
class Practice;
class PropertyList;
class ReachTarget;
class ReconStream;
class Skill;
class Suit;
class SuitInstance;
class Viewport3D;
class cXObject;
class cXPerson;
class ObjectDrawContext;
struct TreeStackFrame;

// What a person is drawn with: the viewport, the room's lights and how bright they are.
struct PersonDrawRecord {
    Viewport3D* viewport = nullptr;
    // Places the lights at the person and updates them; null when there are none.
    void (*placeLights)(void* rig, const Vector3& at, float intensity) = nullptr;
    // Takes them out of the viewport again once the person is drawn, so that the next person is lit by
    // its own lamps only.
    void (*removeLights)(void* rig) = nullptr;
    void* rig = nullptr;
    bool fullBrightness = false;
    float intensity = 1.0f;
    // The view's screen-to-scene transform (null: no head is drawn in an open pie menu), zoom 1-3 and
    // rotation 0-3.
    const Transform3D* screenToScene = nullptr;
    int32_t zoom = 1;
    int32_t rotation = 0;
};

class TAnimator {
public:
    // Route points a saved controller may hold; a record claiming more is refused.
    static constexpr int16_t kMaxRoutePoints = 4096;
    // Farther than any lot reaches from the origin, in sixteenths of a tile: a position beyond it can
    // only come from a damaged record.
    static constexpr float kFarthestPosition = 1 << 20;
    static constexpr int32_t kEventRingSize = 16;
    // Outfit slots; the body strings name the first five.
    static constexpr int32_t kOutfitCount = 8;
    // A position or direction not yet taken from the person.
    static constexpr float kUnknown = -999.0f;
    // The event a reach gives when the hand grabs or lets go.
    static constexpr int32_t kReachEvent = 0;
    // GetWalkStatus.
    static constexpr int32_t kWalkRefused = 0;
    static constexpr int32_t kWalkArrived = 1;
    static constexpr int32_t kWalkUnderWay = 2;
    // A skill's weight fades out over this long when it is stopped.
    static constexpr int32_t kFadeTime = 150;

    enum MotionState : int32_t {
        kStateAnimating = 0,
        kStateSitting = 1,
        kStateLying = 2,
        kStateStanding = 3,
        kStateTurning = 4,
        kStateWalkStart = 6,
        kStateWalking = 9,
        kStateSlowWalking = 11,
        kStateFinalStep = 12,
    };
    enum WalkingState : int32_t {
        kNotWalking = 0,
        kWalking = 1,
        kFinalApproach = -1,
        kArrived = 2,
    };

    TAnimator();
    // Stops the practices still playing on the character.
    ~TAnimator();
    TAnimator(const TAnimator&) = delete;
    TAnimator& operator=(const TAnimator&) = delete;

    // Builds the person's character from its body strings (when the animation system runs) and stands it.
    int32_t SetupCharacter(cXObject* person);
    // Stops all motion and animation and empties the event ring; the position becomes unknown.
    void Reset();
    // Forget position and direction; they are taken from the person at the next placement.
    void InvalidatePosition();
    // The same after the simulation put the person somewhere else (snapped into a seat): where the last
    // walk or turn was headed is forgotten too, so that the figure stays where the person is put.
    void PlacedElsewhere();
    bool IsPositionKnown() const { return h != kUnknown && v != kUnknown && direction != kUnknown; }
    // Re-poses the character where the simulation put the person.
    void SyncToPerson();
    // One run slice of the person: layers, the motion machine, placement and anchoring.
    void Update();

    // Walks the route from the person's current location. Its last point only gives the heading the
    // person ends with. A walk `inStride` (into a doorway, out of it) arrives while still walking, with
    // no final step nor turn, so that the next walk goes on without a new start when it heads the same
    // way; a person left standing so stops its stride at the next update.
    void StartWalk(const std::vector<WorldPoint>& points, bool inStride = false);
    // kWalkUnderWay while walking; on arrival the person is placed on the route (kWalkArrived), or left
    // where it stood when it may not stand there (kWalkRefused, as for anything else).
    int32_t GetWalkStatus();
    void StopWalk();
    int16_t IsWalking() const { return walkingState != kNotWalking ? 1 : 0; }
    // Whether a walk is under way: not yet arrived, nor refused.
    bool IsWalkUnderWay() const { return walkingState == kWalking || walkingState == kFinalApproach; }
    bool IsIdle() const;
    bool IsInterruptible() const;

    // "Animate New": 2 still playing, 0 an event delivered (local 0 holds it), 1 done.
    int32_t Animate(TreeStackFrame* frame, const int16_t* operands);
    // A reach toward a target `height` world units above the floor; false when none can start.
    bool StartReach(float height, int16_t forward);
    bool IsAnimationDone() const;
    void StopAnimation();

    // How fast walks go: 1 at the start of every walk, the walking skills playing (and the person
    // moving) that many times as fast; the person's speed word takes it in 256ths.
    void SetSpeedFactor(float factor);
    float GetSpeedFactor() const { return speedFactor; }

    // The oldest event; false when the ring is empty.
    bool PopEvent(int32_t* event);
    // Appends a numbered event; false (and dropped) when kEventRingSize are pending.
    bool QueueEvent(int32_t event);
    void EmptyEventRing() { eventRead_ = eventWrite_ = 0; }
    // Applies every property of an event a practice of this person's skeleton fired, in list order.
    void OnAnimationEvent(Practice* practice, Bone* bone, Motion* motion, PropertyList* properties);
    // Data word 30 of the person: while not 0 the house view covers the person.
    int16_t GetPersonDataWord30() const;

    // Outfit 0-7 (others mean 0) for `countdown` updates (-1: for good); outfit 0 afterwards.
    int32_t ChangeOutfit(int32_t index, int32_t countdown);
    // Places the context where the hand is (hand 0 by reach target 0, hands 1 and 2 by reach target 1;
    // without a figure, where the person stands); false for another hand, an unknown position or a
    // context that cannot be placed.
    bool GetHandLocation(ObjectDrawContext& context, int16_t hand) const;
    // Places the context at a point over the head: point 1 just over it (the mood headline), point 2
    // higher (the balloons and the selection marker); false without a figure with a head.
    bool GetHeadLocation(ObjectDrawContext& context, int32_t point) const;
    // The anchor's place in world units; the point is left as it was without an anchor.
    void GetAnchorPosition(WorldPoint* point) const;
    const char* GetAnchorName() const;
    void Draw(const PersonDrawRecord& record);
    // Left, top, right, bottom on the screen, as the character covered it when last drawn; left is the
    // largest int when it was not drawn.
    void GetScreenBounds(int32_t bounds[4]) const;

    void EmptyAnimationHook(const char* /*name*/) {}
    void EmptyRouteHook(const WorldPoint& /*point*/) {}

    // f32 y, f32 x, f32 direction, s16 route index, s16 point count, per point s32 y then s32 x; from
    // version 13 also s32 event count and s32 animating flag.
    void Reconstitute(ReconStream& stream, uint32_t version);

    // Shared by every person: the reach skills of string set 250, loaded by the first set-up.
    static AnimationNameTable& ReachTable();

    // World units along x (h) and y (v); eighths of a turn.
    float h = kUnknown;
    float v = kUnknown;
    float direction = kUnknown;
    float targetH = kUnknown;
    float targetV = kUnknown;
    float targetDirection = kUnknown;
    float turnStartH = 0.0f, turnStartV = 0.0f, turnStartDirection = 0.0f;
    float turnEndH = 0.0f, turnEndV = 0.0f, turnEndDirection = 0.0f;
    float segment = 0.0f;
    float turnAmount = 0.0f;

    int16_t routeIndex = -1;
    std::vector<WorldPoint> route;
    int32_t walkingState = kNotWalking;
    int32_t motionState = kStateStanding;
    int32_t mainEntry = -1;
    int32_t lastPosture = -1;
    int32_t walkInProgress = 0;
    // The walk under way arrives in stride; the last one did (its walk loop still plays).
    bool walkEndsInStride = false;
    bool arrivedInStride = false;
    int32_t joystickButtons = 0;
    int32_t carrySuppressed = 0;
    int32_t carryMode = -1;
    int32_t animating = 0;
    int32_t eventCount = 0;
    int32_t animationTime = 0;
    // World units.
    float walkStartDistance = 0.0f;
    float walkLoopHalf = 0.0f;
    float slowWalkHalf = 0.0f;
    float finalStepHalf = 0.0f;

    Practice* mainPractice = nullptr;
    Practice* fadingPractice = nullptr;
    Practice* carryPractice = nullptr;
    Practice* posturePractice = nullptr;
    std::unique_ptr<Character3D> character;
    Suit* outfits[kOutfitCount] = {};
    SuitInstance* wornOutfit = nullptr;
    int32_t outfitIndex = -1;
    int32_t outfitCountdown = -1;
    std::unique_ptr<ReachTarget> reachTargets[2];
    Transform3D placement;
    float speedFactor = 0.0f;

    // The foot kept planted while walking; the state is 1 once its position is recorded.
    Vector3 anchorPosition;
    int32_t anchorState = 0;
    Bone* anchorBone = nullptr;

private:
    // Says once a run, naming the person's object file, a skeleton or suit its body strings name that no
    // character file holds.
    void ReportMissingCharacter(CharacterData* data, const char* skeletonName, const char* suitName) const;
    // The four practice slots: main, fading, carry and posture.
    std::array<Practice**, 4> Slots();
    bool StartSkill(Practice** slot, Skill* skill, bool reverse);
    bool StartSkillByName(Practice** slot, const char* name, bool reverse);
    void StartAnimationEntry(int16_t entry, int32_t repeat);
    void StopMainAnimation();
    void StopPracticeSlot(Practice** slot);
    static bool IsSlotDone(const Practice* practice);
    void SetStateFromPosture();
    void UpdatePlacement();
    // Places the character where the person is and poses it at the animation time.
    void PoseCharacter();
    void SyncDirectionToPerson();
    // The target becomes where the person stands and faces now.
    void TargetCurrentPlace();
    // Moves the person to the point of its route nearest `at` when it may stand there; false when not.
    bool MovePersonOntoRoute(WorldPoint at);
    void UpdateCarryLayer();
    void UpdatePostureLayer();
    void PollJoystick();
    void TakeTime();
    const char* EntryName(int16_t entry) const;
    Skill* EntrySkill(int16_t entry) const;
    // The person's data word; null without a person or such a word.
    int16_t* PersonCell(int16_t word) const;
    int16_t Posture() const;
    void ClearAnchor();
    // Stops the slots' practices and drops the figure, its reach targets and outfit.
    void ReleaseCharacter();

    // The motion machine's states; each answers true to run the machine again in the same update.
    bool RunStanding();
    bool RunTurning();
    bool RunWalkStart();
    // Sets *arrivedNear when the person is within half a stride of the route's last point.
    bool RunWalking(bool* arrivedNear);
    void Anchor(bool arrivedNear);
    float SpeedOf(const Practice* practice) const;
    // The playback scale of the walking skills at the speed factor.
    float WalkScale() const;
    bool MayBeInterrupted() const;
    // The main skill's phase; 1 when none plays or it has finished.
    float MainPhase() const;

    // The "dress" and "undress" events: `value` names a suit, or, as one digit, the person's own outfit
    // of that number.
    void DressByName(const std::string& value, bool dress);
    void PlaySound(const std::string& name);
    void DrawHead(const PersonDrawRecord& record);

    cXObject* person_ = nullptr;
    int32_t eventRing_[kEventRingSize] = {};
    // Free running; the slot is the counter modulo the ring's size.
    uint32_t eventRead_ = 0;
    uint32_t eventWrite_ = 0;
};

// A person: a simulated object with person data words, sixteen motives scored by its curves, a figure
// moved by its animation controller, a queue of interactions the player asked for, and the routing state
// that walks it to the places where objects are used.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "anim/animator/TAnimator.h"
#include "sim/object/PersonMaker.h"
#include "sim/object/cXObject.h"
#include "sim/person/MotiveCurveSet.h"
#include "sim/person/MotiveModel.h"
#include "sim/person/RoutingGoal.h"
#include "sim/route/DoorwayRule.h"

struct ActionCandidate {
    int16_t objectId = 0;
    int16_t interaction = 0;
    float score = 0.0f;
};

struct PendingInteraction {
    int16_t objectId = 0;
    int16_t interaction = -1;
    int16_t parameters[4] = {};
    bool byPlayer = false;  // the player's order, rather than one a behaviour pushed
};

struct PushedTreeRecord {
    cXObject* object = nullptr;
    int16_t depth = 0;
};

// Person data words with a meaning of their own.
enum PersonWord : int16_t {
    kPersonPosture = 0,  // 0 standing, 1 sitting
    kPersonSlicesRun = 27,
    kPersonMotivesFrozen = 29,
    // 1 while the interaction the person runs is the player's order (the main tree sets and clears it).
    kPersonCarriesOrder = 40,
    // Set to the id of someone whose walk found no free place because this person stands idle on it; the
    // person's main tree steps aside and clears it.
    kPersonAskedToMakeWay = 47,
};

// Bits of data word 8 that people use.
constexpr int16_t kPersonMayRouteFlag = 0x08;
constexpr int16_t kPersonUnavailableFlag = 0x20;
constexpr int16_t kPersonInputSeenFlag = 0x40;
constexpr int16_t kPersonInterruptibleWalkFlag = 0x80;
// The walk's routing status and the holder (a seat).
constexpr int16_t kDataRoutingStatus = 17;

class cXPerson : public cXObject {
public:
    static constexpr uint32_t kTypeTag = kPersonTypeTag;
    static constexpr int32_t kPendingRingSize = 8;
    static constexpr size_t kCandidateCapacity = 512;
    static constexpr int32_t kMotiveUpdateTicks = 60;
    static constexpr int16_t kHeadlineSlots = 4;
    static constexpr float kHeadlineHeight = 4.0f;
    // The OBJD word naming the person's own curve texts (0: the global file's).
    static constexpr int16_t kCurveSetOffset = 102;
    // Refused destinations a walk tries again before the candidate is dropped.
    static constexpr int16_t kWalkRetries = 10;
    // Goals, candidates and routing points a saved person may hold; a record claiming more is refused.
    static constexpr int32_t kMaxSavedGoals = 64;
    static constexpr int32_t kMaxSavedCandidates = 4096;
    // Candidates the route planner is offered at once.
    static constexpr int32_t kPlannerGoalLimit = 16;

    cXPerson(ObjectDefinition* definition, ObjectModule* module);
    ~cXPerson() override;

    // Makes people for the object module and the save stream's restore.
    static void InstallMaker();

    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override;
    void OnFramePop() override;
    bool RunSlice(int32_t now, bool stepOnce) override;
    int32_t GetDynamicDuration() const override;
    void Draw3D() override;
    // What the player sees of the person in 2D: what it carries at its hand, its headlines over its
    // head, the selection marker and the debug marks, then its own sprites.
    DrawRect Draw(ObjectDrawContext& context) override;
    bool PushObjectTree(cXObject* other, const int16_t* locals, int16_t tree) override;
    void ResetActions(cXObject* object) override;
    void InitFromDefinition() override;
    void Restart(bool runSlice) override;
    bool PlaceAt(const WorldPoint& point, cXObject* container, int16_t slot) override;
    void OnWorldChanged() override;
    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kTypeTag; }
    float* GetMotiveCell(int16_t index) override;
    int16_t* GetPersonDataCell(int16_t index) override;
    int16_t QueueInteraction(int16_t objectId, int16_t interaction, const int16_t* parameters) override;
    // Queues the player's order; an order to do what the person is already doing of its own accord, on
    // the same object, is not queued but makes that interaction the player's (begun at once).
    int16_t QueueOrder(int16_t objectId, int16_t interaction) override;
    void InvalidateAnimatorPosition() override { animator_.PlacedElsewhere(); }

    float GetMotive(int16_t index) const { return motives_.values[index]; }
    void SetMotive(int16_t index, float value) { motives_.values[index] = value; }
    float* GetMotivePointer(int16_t index) { return &motives_.values[index]; }
    int16_t GetPersonData(int16_t index) const { return personData_[index]; }
    void SetPersonData(int16_t index, int16_t value) { personData_[index] = value; }
    MotiveModel& Motives() { return motives_; }
    const MotiveCurveSet* GetCurves() const { return curves_.get(); }
    TAnimator& Animator() { return animator_; }
    std::vector<WorldPoint>& RoutePoints() { return routePoints_; }
    std::vector<RoutingGoal>& RoutingGoals() { return goals_; }
    const std::vector<ActionCandidate>& ActionCandidates() const { return candidates_; }
    int16_t GetCurrentRoom() const { return currentRoom_; }

    int32_t GetPendingInteractionCount() const { return pendingWrite_ - pendingRead_; }
    // How many of the player's orders the person has taken up and begun, and how many it dropped as
    // they could not be begun (each said so with the "cannot" balloon), since it was made.
    int32_t GetOrdersBegun() const { return ordersBegun_; }
    int32_t GetOrdersDropped() const { return ordersDropped_; }
    // The shout balloon with the struck-out question over the person: what it was ordered cannot be done.
    void SayOrderCannotBeDone();
    void PeekInteraction(int32_t i, int16_t* objectId, int16_t* interaction) const;
    void ShowHeadline(int16_t id, int32_t seconds);
    void SetHeadlineIcons(int16_t a, int16_t b, int32_t duration, int16_t priority, bool third);
    bool IsSelected() const { return (flags_ & 2) != 0; }
    void UpdateRoom();
    // Appends the route points and the lines between them to the file; false when it cannot be opened.
    bool DumpRoute(const char* fileName) const;
    void ChangeOutfit(int16_t outfit, int32_t seconds) { animator_.ChangeOutfit(outfit, seconds * 60); }
    // The walking speed factor in 256ths, written by the animation controller.
    int16_t GetSpeedWord() const { return speedWord_; }
    void SetSpeedWord(int16_t word) { speedWord_ = word; }
    // The game's own sprites, with the selection marker and the debug marks; null draws neither.
    static void SetMarkerSprites(const SpriteSet* sprites) { markerSprites_ = sprites; }
    void UpdateMotives();

    // The person primitives.
    int32_t FindBestAction(TreeStackFrame* frame);
    int32_t IdleForInput(TreeStackFrame* frame, const int16_t* operands);
    int32_t LookTowards(TreeStackFrame* frame, const int16_t* operands);
    int32_t Reach(TreeStackFrame* frame, const int16_t* operands);
    int32_t SetBalloon(const int16_t* operands);

    // Walking to routing slots.
    int32_t GotoRoutingSlot(TreeStackFrame* frame, const int16_t* operands);
    int32_t GotoRelative(TreeStackFrame* frame, const int16_t* operands);
    int32_t RouteToSlot(TreeStackFrame* frame, const RoutingSlot& slot);
    void ComputeSlotCandidates(cXObject* target, const RoutingSlot& slot, RoutingGoal* goal);
    int32_t PlanRouteToGoal(cXObject* target, const RoutingSlot& slot);
    int32_t UseDoorToward(cXObject* target, bool interruptible, bool first);
    // Whether a walk to `target` whose way someone stood in is to be tried again after a wait (set on its
    // goal); false once it was tried often enough, or when nobody else could stand in the way.
    bool WaitForWay(const cXObject* target);
    // Whether the person stands in a doorway and walks to a door's part: through the doorway or back.
    bool InDoorwayTowardDoor(const cXObject* target) const;
    // A doorway is one person wide. Walking onto the tile of door part `part`: go when the way is clear,
    // wait beside it (or in the doorway) while someone else is in it or on the way into it, turn back,
    // standing in the doorway face to face with someone who walks the other way and has the right of way
    // (the lower id).
    DoorwayWay DoorwayRightOfWay(cXObject* part) const;
    // Whether a walk onto a door part's tile waits a moment longer for the doorway to clear (set on its
    // goal); false once it waited long enough.
    bool WaitForDoorway();
    // Asks those who stand where the walk to `target` would end to step aside: anyone idle on or beside a
    // place, and anyone standing still on a place itself, busy with another object.
    void AskToMakeWay(const RoutingGoal& goal, const cXObject* target);
    // No place to use `target` from is free because someone else is busy with it there: the walker waits
    // its turn beside it, walking there first (kTurnWalking) or waiting where it stands (kTurnWaiting); the
    // goal's wait is set. kNoTurn when nobody busy with it stands in the way.
    static constexpr int32_t kNoTurn = 0;
    static constexpr int32_t kTurnWaiting = 1;
    static constexpr int32_t kTurnWalking = 2;
    int32_t WaitForTurn(cXObject* target);
    // Whether the person, standing in a doorway with no way on to `target`, walks off it onto a free tile
    // beside it to wait there (the goal's wait is set): whoever waits to come through the other way is
    // not shut out meanwhile.
    bool StepOffDoorwayToWait(cXObject* target);
    // Whether a tree of the person's runs on `object`: it uses it, or is on the way to.
    bool BusyWith(const cXObject* object);

private:
    // Whether the person runs interaction `interaction` of `objectId` of its own accord now.
    bool RunsOfItsOwn(int16_t objectId, int16_t interaction) const;
    // Resolves the reach target of a mode; false when the container has no such slot.
    bool ResolveReachTarget(TreeStackFrame* frame, int16_t mode, const int16_t* operands, cXObject** object,
                            cXObject** container, int16_t* slot, float* height);
    void AppendFacingPoint(cXObject* target, const RoutingSlot& slot);
    // Whether tile (x, y) lies in front of an object beside it other than `target` (where it is used from),
    // or beside a doorway.
    bool InFrontOfAnother(int32_t x, int32_t y, const cXObject* target) const;
    void StartRouteWalk();

    int16_t personData_[kPersonDataCount] = {};
    MotiveModel motives_;
    std::vector<ActionCandidate> candidates_;
    PendingInteraction pending_[kPendingRingSize];
    int32_t pendingRead_ = 0;
    int32_t pendingWrite_ = 0;
    int32_t ordersBegun_ = 0;
    int32_t ordersDropped_ = 0;
    TAnimator animator_;
    std::vector<WorldPoint> routePoints_;
    std::unique_ptr<MotiveCurveSet> curves_;
    std::vector<RoutingGoal> goals_;
    int16_t currentRoom_ = -1;
    std::vector<PushedTreeRecord> pushedTrees_;
    int16_t speedWord_ = 0;
    // The selection marker's phase (0-2) and the frame-clock time it last stepped.
    int32_t markerPhase_ = 0;
    int32_t markerStepTime_ = 0;

    static const SpriteSet* markerSprites_;
};

// The offset of slot position (i, k) in absolute direction `dir` from the point.
WorldPoint SlotOffsetPoint(const WorldPoint& point, int32_t i, int32_t k, int32_t dir);

#include "tools/ordersoak/OrderSoak.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/person/cXPerson.h"
#include "host/ShownName.h"
#include "resfile/timing/StepAccumulator.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/PlayPacing.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/object/cXDoor.h"
#include "sim/object/cXMTObject.h"
#include "sim/person/MotiveCurveSet.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/InteractionTest.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/CTilePt.h"
#include "tools/ordersoak/UseReach.h"

namespace {

constexpr int32_t kTicksPerDay = 24 * 60 * kSoakTicksPerMinute;
// An order not carried out this long after it was given is neither.
constexpr int32_t kCarryOutTicks = kSoakCarryOutMinutes * kSoakTicksPerMinute;
// The next order comes this many game minutes after the last was given.
constexpr int32_t kFewestMinutesBetween = 3;
constexpr int32_t kMostMinutesBetween = 8;
// One order in this many is "go here" on a tile of the lot.
constexpr int32_t kFloorOrderOdds = 6;
// "go here" picks a tile at most this many tiles from the person along each axis.
constexpr int32_t kFloorOrderReach = 8;
// The needs whose idle spells count: the scored motives but alertness (the day's rhythm) and the room.
constexpr int16_t kAlertness = 11;
constexpr int16_t kRoom = 13;
// Idle spells in need longer than this are named in the details.
constexpr int32_t kLongIdleTicks = 30 * kSoakTicksPerMinute;
// Orders between the house and the lawn or on the lawn go at most this many tiles along doors and straight lines: at
// about half a game minute a tile and a minute through each door, the walk from the living room through
// both doors takes most of the time an order is judged in; the lawn behind the house is a walk round it.
constexpr float kMostWalkTiles = 11.0f;
// Tiles of the lot the floor orders choose among.
constexpr int32_t kLotTiles = 64;
// The eat skill's entry in the person's animation table: a meal is seen being eaten while it plays.
constexpr int32_t kEatEntry = 11;
// Someone waiting its turn at an object another uses stands at most two tiles from the other, along each
// axis.
const float kTurnWaitTiles = std::hypot(2.0f, 2.0f) + kUseReachMarginTiles;
// How the main action of an interaction shows; the default is doing something within reach of the
// object, standing still.
enum class MainAction { kWithinReach, kHeld, kEating, kTalking, kOnTile };

std::string Name(const cXObject* object) {
    const ObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
    ConstPStr name = definition != nullptr ? definition->GetName() : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::string("?");
}

std::string TreeName(const cXObject* object, int16_t tree) {
    ObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
    Behavior* behavior = definition != nullptr ? definition->GetBehavior() : nullptr;
    uint8_t name[256] = {0};
    if (behavior != nullptr)
        behavior->GetTreeName(tree, name);
    return name[0] != 0 ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : std::to_string(tree);
}

// Whether the balloon over the person is the "cannot" balloon.
bool ShowsCannot(const cXPerson* person) {
    const HeadlineSlot* kind = person->GetHeadlineSlot(1);
    const HeadlineSlot* icon = person->GetHeadlineSlot(2);
    return kind != nullptr && icon != nullptr && kind->time > 0 &&
           kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kShoutBalloonKind &&
           icon->headline == kGlobalHeadlineSprites + kBalloonIconHeadlines + kQuestionBalloonIcon;
}

// Whether the balloon over the person is a speech balloon.
bool ShowsSpeech(const cXPerson* person) {
    const HeadlineSlot* kind = person->GetHeadlineSlot(1);
    return kind != nullptr && kind->time > 0 &&
           kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kSpeechBalloonKind;
}

// The spot a "go here" walks to.
bool IsFloorSpot(const cXObject* object) {
    const ObjectDefinition* definition = object->GetDefinition();
    return definition != nullptr && definition->GetGUID() == kFloorObjectGUID;
}

// How the main action of the interaction of `target` the pie names `name` shows.
MainAction MainActionOf(const cXObject* target, const std::string& name) {
    if (IsFloorSpot(target))
        return MainAction::kOnTile;
    if (target->IsPerson())
        return MainAction::kTalking;
    if (name == "Eat")
        return MainAction::kEating;
    if (name == "Sleep" || name == "Lounge" || name == "Sit" || name == "Sit down")
        return MainAction::kHeld;
    return MainAction::kWithinReach;
}

// An order given and not yet judged.
struct Order {
    int16_t target = 0;
    int16_t actionTree = 0;
    int32_t givenTick = 0;
    // The ten minutes count from here: when it was given, or the last tick the person waited its turn
    // beside the object while someone else used it.
    int32_t clockFrom = 0;
    int32_t waitedTicks = 0;
    int32_t begunBefore = 0;  // the person's begun orders when it was given
    bool begun = false;
    bool seenRunning = false;  // begun and seen carried out by its tree
    bool near = false;         // when last seen running: within reach of its object
    MainAction main = MainAction::kWithinReach;
    CTilePt tile;                  // "go here": the tile to stand on
    bool reachable = false;        // "go here": doors lead to the tile's room
    bool acrossFrontDoor = false;  // between the house and the lawn
    std::string name;              // as the pie shows it
    std::string what;              // for the details
    std::string trail;             // for the details: the person's stack each time it changed while judged
    std::string lastStack;
};

struct Member {
    cXPerson* person = nullptr;
    bool judging = false;   // an order waits to be judged
    bool carrying = false;  // an order of the player runs
    Order order;
    int32_t lastBalloonTime = 0;
    int32_t idleTicks = 0;
    int32_t needCheckedTick = -kSoakTicksPerMinute;
    bool servedNeedLow = false;
};

// Whether a need of the person is low and something in the house that it may choose would serve it.
bool ServedNeedIsLow(ObjectModule* module, cXPerson* person) {
    std::vector<int16_t> low;
    for (const int16_t m : MotiveCurveSet::kScoredMotive) {
        if (m != kAlertness && m != kRoom && person->GetMotive(m) < kSoakLowNeed)
            low.push_back(m);
    }
    if (low.empty())
        return false;
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        TreeTable* table = object->GetTreeTable();
        if (object == person || table == nullptr || (object->GetData(kDataFlags) & kPersonUnavailableFlag) != 0)
            continue;
        for (int16_t i = 0; i < table->GetCount(); ++i) {
            const TreeTableEntry* entry = table->GetEntry(i);
            if (entry == nullptr)
                continue;
            if (entry->checkTree != 0) {
                InteractionTest test(person, object->GetId(), true);
                if (test.Run(table, i) == 0)
                    continue;
                entry = InteractionTest::GetCurrentInteractionEntry();
            }
            for (const int16_t m : low) {
                if (entry != nullptr && entry->GetMotive(m) > 0)
                    return true;
            }
        }
    }
    return false;
}

// The person's stack of trees, each as tree:node on its object, for the details.
std::string Stack(ObjectModule* module, cXPerson* person) {
    std::string text;
    for (int32_t i = 1; i < person->GetStackSize(); ++i) {
        const TreeStackFrame* frame = person->GetFrame(i);
        text += (i > 1 ? " > " : "") + std::to_string(frame->treeId) + ":" + std::to_string(frame->node) + "@" +
                Name(module->GetObject(frame->stackObjectId));
    }
    return text.empty() ? "idle" : text;
}

// What the person is busy with, for the details.
std::string Doing(ObjectModule* module, cXPerson* person) {
    std::string text;
    if (person->GetStackSize() < 2) {
        text = "idle";
    } else {
        const TreeStackFrame* frame = person->GetFrame(1);
        const cXObject* on = module->GetObject(frame->stackObjectId);
        const TreeStackFrame* top = person->GetFrame(person->GetStackSize() - 1);
        text = TreeName(on, frame->treeId) + " on " + Name(on) + " (in " + std::to_string(top->treeId) + " node " +
               std::to_string(top->node) + ")";
    }
    const cXObject* holder = module->GetObject(person->GetData(kDataContainerId));
    if (holder != nullptr)
        text += ", held by " + Name(holder);
    text += ", posture " + std::to_string(person->GetPersonData(kPersonPosture));
    text += ", room " + std::to_string(person->GetData(kDataRoom));
    return text;
}

class Soak {
public:
    Soak(const OrderSoakOptions& options) : options_(options), choices_(options.seed) {}

    OrderSoakResult Run() {
        SetRandomSeed(options_.seed);
        // A file that holds no house (an object's file, say) is called so.
        if (house_.LoadFromFile(options_.house, true) != 0) {
            result_.error = host::ShownName(options_.house) + ": " + house_.GetLastProblem().reason;
            return result_;
        }
        module_ = house_.GetObjectModule();
        simulator_ = house_.GetSimulator();
        for (cXObject* object : module_->GetPeople()) {
            auto* person = dynamic_cast<cXPerson*>(object);
            if (person != nullptr && house_.GetFamily() != nullptr && house_.GetFamily()->IsMember(person)) {
                Member member;
                member.person = person;
                members_.push_back(member);
            }
        }
        if (members_.empty()) {
            result_.error = host::ShownName(options_.house) + ": no household lives there";
            return result_;
        }
        const auto lastTick = static_cast<int64_t>(std::llround(options_.days * kTicksPerDay));
        nextOrderTick_ = kSoakTicksPerMinute;
        StepAccumulator stepper;
        stepper.SetMaxSteps(kMostTicksPerFrame);
        int16_t speed = -1;
        uint32_t now = 0;
        while (ticks_ < lastTick && result_.error.empty()) {
            // Everyone asleep, the game runs at its fastest, as the window does.
            const int16_t wanted =
                module_->AnyActivePerson() ? static_cast<int16_t>(options_.speed) : kSpeedWhileAllAsleep;
            if (wanted != speed) {
                speed = wanted;
                stepper.SetStepLength(kTickLengthMsBySpeed[speed]);
                stepper.Reset(0);
            }
            now += FrameLength();
            stepper.AddTime(now);
            while (stepper.TakeStep() == 1 && result_.error.empty())
                Tick();
            // The player's click lands between two frames; none comes so late that the soak would end
            // before it is judged.
            if (ticks_ >= nextOrderTick_ && ticks_ + kCarryOutTicks < lastTick)
                GiveOrder();
        }
        for (Member& member : members_) {
            if (member.judging)
                Fail(member, "not judged by the end");
        }
        return result_;
    }

private:
    // A frame's real milliseconds: mostly those of a smooth window, now and then a slow frame of a busy
    // machine, seldom a stall.
    uint32_t FrameLength() {
        const int32_t kind = std::uniform_int_distribution<int32_t>(0, 99)(choices_);
        if (kind < 80)
            return std::uniform_int_distribution<uint32_t>(10, 40)(choices_);
        if (kind < 97)
            return std::uniform_int_distribution<uint32_t>(40, 150)(choices_);
        return std::uniform_int_distribution<uint32_t>(150, 600)(choices_);
    }

    void Tick() {
        int32_t runState = -1;
        simulator_->Tick(&runState);
        ++ticks_;
        if (runState != kRunNormal) {
            for (cXObject* object = module_->GetHead(); object != nullptr; object = object->GetNext()) {
                if (object->GetErrorCode() != 0)
                    result_.error = Name(object) + " stopped on error " + std::to_string(object->GetErrorCode());
            }
            if (result_.error.empty())
                result_.error = "the simulation stopped";
            return;
        }
        for (Member& member : members_)
            Watch(member);
    }

    void Watch(Member& member) {
        cXPerson* person = member.person;
        const HeadlineSlot* balloon = person->GetHeadlineSlot(1);
        const int32_t balloonTime = balloon != nullptr ? balloon->time : 0;
        const bool newCannot = ShowsCannot(person) && balloonTime > member.lastBalloonTime;
        member.lastBalloonTime = balloonTime;
        if (member.judging) {
            Order& order = member.order;
            order.begun = order.begun || person->GetOrdersBegun() > order.begunBefore;
            if (options_.details != nullptr) {
                const std::string stack =
                    Stack(module_, person) + " [at " + std::to_string(person->GetPosition().h) + "," +
                    std::to_string(person->GetPosition().v) + " motion " +
                    std::to_string(person->Animator().motionState) + " walk " +
                    std::to_string(person->Animator().walkingState) + " animation " +
                    std::to_string(person->Animator().mainPractice != nullptr ? person->Animator().mainEntry : -1) +
                    " balloon " + std::to_string(balloon != nullptr ? balloon->headline : 0) + "/" +
                    std::to_string(balloonTime) +
                    ((person->GetData(kDataFlags) & kPersonInterruptibleWalkFlag) != 0 ? " may be cut short]" : "]") +
                    Others(person);
                if (stack != order.lastStack)
                    order.trail += "  +" + std::to_string(ticks_ - order.givenTick) + ": " + stack + "\n";
                order.lastStack = stack;
            }
            // Waiting its turn, the person is not at its main action yet, though beside the object.
            const bool waiting = !newCannot && order.begun && WaitsTurn(order, person);
            if (waiting) {
                order.clockFrom = static_cast<int32_t>(ticks_);
                ++order.waitedTicks;
            }
            const int32_t age = static_cast<int32_t>(ticks_) - order.clockFrom;
            if (newCannot) {
                if (CanBeDone(order, person))
                    Fail(member, "said cannot, though it can be done");
                else
                    Judge(member, Verdict::kSaidCannot);
            } else if (!waiting && order.begun && MainActionSeen(order, person)) {
                result_.longestToCarryOutTicks = std::max(result_.longestToCarryOutTicks, age);
                Judge(member, Verdict::kCarriedOut);
            } else if (age >= kCarryOutTicks) {
                Fail(member, order.begun
                                 ? "not at its main action within " + std::to_string(kSoakCarryOutMinutes) + " minutes"
                                 : "not begun within " + std::to_string(kSoakCarryOutMinutes) + " minutes");
            } else if (order.begun && OrderRuns(order, person)) {
                order.seenRunning = true;
                cXObject* target = module_->GetObject(order.target);
                order.near = target != nullptr && (HeldBy(person, target) || WithinReach(person, target));
            } else if (order.seenRunning &&
                       ((order.near && (order.main == MainAction::kWithinReach || order.main == MainAction::kEating)) ||
                        (order.main == MainAction::kOnTile && OnTile(order, person)))) {
                // Done at the object in a moment (a switch turned, the time read) and over.
                result_.longestToCarryOutTicks = std::max(result_.longestToCarryOutTicks, age);
                Judge(member, Verdict::kCarriedOut);
            } else if (order.seenRunning) {
                Fail(member, "begun, then dropped before its main action");
            }
        }
        // An order runs until the person is back in its main tree (its own tree may change the object it
        // works on, as a meal goes from the fridge to the snack): a tree above the main tree with word 40 set
        // is one the main tree took up as the player's.
        member.carrying = person->GetStackSize() > 1 && person->GetPersonData(kPersonCarriesOrder) != 0;
        const bool idle = person->GetStackSize() <= 1 && person->GetPendingInteractionCount() == 0;
        if (!idle) {
            EndIdleSpell(member);
            return;
        }
        if (ticks_ - member.needCheckedTick >= kSoakTicksPerMinute) {
            member.needCheckedTick = static_cast<int32_t>(ticks_);
            member.servedNeedLow = ServedNeedIsLow(module_, person);
        }
        if (!member.servedNeedLow) {
            EndIdleSpell(member);
            return;
        }
        ++member.idleTicks;
        result_.longestIdleTicks = std::max(result_.longestIdleTicks, member.idleTicks);
    }

    // A spell of idling in need longer than the goal is named in the details, with the needs then.
    void EndIdleSpell(Member& member) {
        if (options_.details != nullptr && member.idleTicks > kLongIdleTicks) {
            cXPerson* person = member.person;
            *options_.details << Clock() << ": " << Name(person) << " stood idle in need for "
                              << member.idleTicks / kSoakTicksPerMinute << " min, at " << person->GetPosition().h << ","
                              << person->GetPosition().v << " " << Doing(module_, person) << "; needs";
            for (const int16_t m : MotiveCurveSet::kScoredMotive)
                *options_.details << " " << m << ":" << std::lround(person->GetMotive(m));
            *options_.details << "\n";
        }
        member.idleTicks = 0;
    }

    std::string Others(cXPerson* person) {
        std::string text;
        for (Member& other : members_) {
            if (other.person != person)
                text += " | " + Name(other.person) + " " + Stack(module_, other.person) + " at " +
                        std::to_string(other.person->GetPosition().h) + "," +
                        std::to_string(other.person->GetPosition().v);
        }
        return text;
    }

    enum class Verdict { kCarriedOut, kSaidCannot, kNeither };

    void Judge(Member& member, Verdict verdict) {
        member.judging = false;
        if (member.order.waitedTicks > 0) {
            ++result_.waitedTurn;
            result_.longestTurnWaitTicks = std::max(result_.longestTurnWaitTicks, member.order.waitedTicks);
        }
        result_.carriedOut += verdict == Verdict::kCarriedOut ? 1 : 0;
        result_.saidCannot += verdict == Verdict::kSaidCannot ? 1 : 0;
        result_.neither += verdict == Verdict::kNeither ? 1 : 0;
        OrderTally* tallies[] = {&result_.byInteraction[member.order.name],
                                 member.order.acrossFrontDoor ? &result_.acrossFrontDoor : nullptr};
        for (OrderTally* tally : tallies) {
            if (tally == nullptr)
                continue;
            switch (verdict) {
                case Verdict::kCarriedOut:
                    ++tally->carriedOut;
                    break;
                case Verdict::kSaidCannot:
                    ++tally->saidCannot;
                    break;
                case Verdict::kNeither:
                    ++tally->neither;
                    break;
            }
        }
    }

    // An order neither carried out nor rightly said impossible, named in the details with where it stuck.
    void Fail(Member& member, const std::string& how) {
        Judge(member, Verdict::kNeither);
        if (options_.details == nullptr)
            return;
        cXPerson* person = member.person;
        const CTilePt tile = person->GetPosition().Tile();
        *options_.details << member.order.what << ": " << how << " (+"
                          << (ticks_ - member.order.givenTick) / kSoakTicksPerMinute << " min"
                          << (member.order.waitedTicks > 0
                                  ? ", of which waiting its turn " +
                                        std::to_string(member.order.waitedTicks / kSoakTicksPerMinute) + " min"
                                  : "")
                          << "); stuck at tile " << static_cast<int>(tile.x) << "," << static_cast<int>(tile.y) << ", "
                          << Doing(module_, person) << "\n"
                          << member.order.trail;
    }

    // The object and the parts it is made of, as one.
    static cXObject* Whole(cXObject* object) {
        auto* part = dynamic_cast<cXMTObject*>(object);
        return part != nullptr ? part->GetLead() : object;
    }

    // On the lawn (room 0) rather than in the house.
    static bool Outdoors(const cXObject* object) { return object->GetData(kDataRoom) == 0; }

    // Tiles from one object to another along the axes: the way round a corner of the house.
    static float RoundTheCorner(const cXObject* from, const cXObject* to) {
        return static_cast<float>(std::abs(from->GetPosition().h - to->GetPosition().h) +
                                  std::abs(from->GetPosition().v - to->GetPosition().v)) /
               kWorldUnitsPerTile;
    }

    // About how many tiles the person walks to the object: through the doors on the way (the travel
    // distance ends at the last door), then from the nearest door of the object's room, round the corner
    // of the house maybe.
    float WalkTiles(cXPerson* person, cXObject* target) {
        float lastLeg = 0.0f;
        if (target->GetData(kDataRoom) != person->GetData(kDataRoom)) {
            lastLeg = cXObject::kNoRouteDistance;
            for (cXObject* object = module_->GetHead(); object != nullptr; object = object->GetNext()) {
                // A window is a door without a way through.
                const auto* door = dynamic_cast<cXDoor*>(object);
                if (door != nullptr && door->HasPortal() && object->GetData(kDataRoom) == target->GetData(kDataRoom))
                    lastLeg = std::min(lastLeg, RoundTheCorner(object, target));
            }
        }
        return person->TravelDistance(target) + lastLeg;
    }

    bool HeldBy(const cXObject* person, cXObject* target) {
        cXObject* holder = module_->GetObject(person->GetData(kDataContainerId));
        return holder != nullptr && target != nullptr && Whole(holder) == Whole(target);
    }

    // Standing where the walk to use the object or one of its parts leaves a person (see UseReach.h).
    bool WithinReach(cXPerson* person, cXObject* target) {
        const cXObject* whole = Whole(target);
        for (cXObject* object = module_->GetHead(); object != nullptr; object = object->GetNext()) {
            if (Whole(object) == whole && WithinUseReach(person->GetPosition(), object->GetPosition(),
                                                         object->GetRoutingSlots(), whole->GetRoutingSlots()))
                return true;
        }
        return false;
    }

    // Whether the person still carries out the order: a tree above its main tree, the player's; an
    // answer is never the player's, so there the person's stack tells.
    bool OrderRuns(const Order& order, cXPerson* person) {
        if (person->GetStackSize() < 2)
            return false;
        if (order.main == MainAction::kTalking)
            return true;
        return person->GetPersonData(kPersonCarriesOrder) != 0;
    }

    static bool OnTile(const Order& order, const cXPerson* person) {
        const CTilePt at = person->GetPosition().Tile();
        return at.x == order.tile.x && at.y == order.tile.y;
    }

    // Whether the person is seen at the order's main action now.
    bool MainActionSeen(const Order& order, cXPerson* person) {
        if (!OrderRuns(order, person))
            return false;
        const TAnimator& animator = person->Animator();
        const bool still = animator.walkingState == TAnimator::kNotWalking;
        cXObject* target = module_->GetObject(order.target);
        switch (order.main) {
            case MainAction::kOnTile:
                return still && OnTile(order, person);
            case MainAction::kHeld:
                return HeldBy(person, target);
            case MainAction::kEating: {
                // At the table with the meal: the order's own tree on top, on the table it walked to, or the
                // eat skill playing.
                if (animator.mainPractice != nullptr && animator.mainEntry == kEatEntry)
                    return true;
                const TreeStackFrame* top = person->GetFrame(person->GetStackSize() - 1);
                cXObject* table = module_->GetObject(top->stackObjectId);
                return still && top->treeId == order.actionTree && table != nullptr && table != target &&
                       !table->IsPerson() && (HeldBy(person, table) || WithinReach(person, table));
            }
            case MainAction::kTalking:
                return ShowsSpeech(person) && target != nullptr &&
                       TilesBetween(person->GetPosition(), target->GetPosition()) <=
                           kAnySideTiles + kUseReachMarginTiles;
            case MainAction::kWithinReach:
                break;
        }
        return AtTarget(order, person);
    }

    // Standing still within reach of the order's object (or held by it), busy with it.
    bool AtTarget(const Order& order, cXPerson* person) {
        cXObject* target = module_->GetObject(order.target);
        if (person->Animator().walkingState != TAnimator::kNotWalking || target == nullptr ||
            !(HeldBy(person, target) || WithinReach(person, target)))
            return false;
        for (int32_t i = 1; i < person->GetStackSize(); ++i) {
            cXObject* on = module_->GetObject(person->GetFrame(i)->stackObjectId);
            if (on != nullptr && Whole(on) == Whole(target))
                return true;
        }
        return false;
    }

    // Whether the person waits its turn at the order's object: the order runs, the person stands still
    // near the object, on a tile of its own, while someone else is at it, using it.
    bool WaitsTurn(const Order& order, cXPerson* person) {
        cXObject* target = module_->GetObject(order.target);
        if (order.main != MainAction::kWithinReach || target == nullptr || !OrderRuns(order, person) ||
            person->Animator().walkingState != TAnimator::kNotWalking || person->GetData(kDataContainerId) != 0)
            return false;
        for (cXObject* each : module_->GetPeople()) {
            auto* other = dynamic_cast<cXPerson*>(each);
            if (other != nullptr && other != person && AtTarget(order, other) &&
                TilesBetween(person->GetPosition(), other->GetPosition()) <= kTurnWaitTiles)
                return true;
        }
        return false;
    }

    // Whether the order could be carried out when the person said it cannot: the object is there and
    // offers it still, nobody else holds it (a bed or seat taken), and doors lead to its room.
    bool CanBeDone(const Order& order, cXPerson* person) {
        cXObject* target = module_->GetObject(order.target);
        if (order.main == MainAction::kOnTile)
            return order.reachable;
        if (target == nullptr)
            return false;
        bool offered = false;
        for (const OfferedInteraction& each : PieInteractions(person, target))
            offered = offered || each.actionTree == order.actionTree;
        if (!offered)
            return false;
        for (cXObject* other : module_->GetPeople()) {
            if (other != person && HeldBy(other, target))
                return false;
        }
        return person->TravelDistance(target) < cXObject::kNoRouteDistance;
    }

    std::string Clock() const {
        const int16_t hour = simulator_->GetGlobal(kGlobalHour);
        const int16_t minute = simulator_->GetGlobal(kGlobalMinute);
        return "day " + std::to_string(ticks_ / kTicksPerDay + 1) + " " + (hour < 10 ? "0" : "") +
               std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
    }

    void GiveOrder() {
        std::vector<Member*> free;
        for (Member& member : members_) {
            if (!member.judging && !member.carrying && member.person->GetPendingInteractionCount() == 0)
                free.push_back(&member);
        }
        if (free.empty())
            return;
        Member& member = *free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(choices_)];
        cXPerson* person = member.person;

        // What a click may reach: each object the pie offers something on, or now and then the floor.
        cXObject* target = nullptr;
        cXObject* floorSpot = nullptr;
        std::vector<OfferedInteraction> offered;
        if (std::uniform_int_distribution<int32_t>(1, kFloorOrderOdds)(choices_) == 1) {
            // A tile the player sees near the person, as a click on the view picks it: a walk across the
            // whole lot alone takes longer than an order is judged in.
            const CTilePt from = person->GetPosition().Tile();
            const auto near = [&](int32_t at) {
                return std::uniform_int_distribution<int32_t>(std::max(1, at - kFloorOrderReach),
                                                              std::min(kLotTiles - 2, at + kFloorOrderReach))(choices_);
            };
            const int32_t tileX = near(from.x);
            const int32_t tileY = near(from.y);
            // A point is v (y) first: name each axis.
            WorldPoint point;
            point.h = tileX * kWorldUnitsPerTile + kWorldUnitsPerTile / 2;
            point.v = tileY * kWorldUnitsPerTile + kWorldUnitsPerTile / 2;
            // In any room or out on the lawn: through the front door, house to garden and back.
            floorSpot = PlaceFloorSpot(module_, person, point);
            target = floorSpot;
            offered = PieInteractions(person, floorSpot);
        } else {
            std::vector<cXObject*> clickable;
            for (cXObject* object = module_->GetHead(); object != nullptr; object = object->GetNext()) {
                // Only what is placed on the lot and drawn can be clicked: not the spot of someone's "go here",
                // which is never drawn. Someone held by a seat or a bed is clicked on its figure, as the view
                // picks it, not through the seat.
                cXObject* clicked = object->IsPlaced() && !IsFloorSpot(object) ? ClickedObject(object) : nullptr;
                if (clicked != nullptr && std::find(clickable.begin(), clickable.end(), clicked) == clickable.end() &&
                    !PieInteractions(person, clicked).empty())
                    clickable.push_back(clicked);
            }
            if (!clickable.empty()) {
                target = clickable[std::uniform_int_distribution<size_t>(0, clickable.size() - 1)(choices_)];
                offered = PieInteractions(person, target);
            }
        }
        // Across the front door or out on the lawn, only as far as a walk there fits in the time an order is
        // judged in: the lawn behind the house is a walk round it, and a person sent from one "go here" on
        // the lawn to the next may be far from the bench.
        if (target != nullptr && (Outdoors(target) || Outdoors(person)) && WalkTiles(person, target) > kMostWalkTiles)
            offered.clear();
        if (offered.empty()) {
            if (floorSpot != nullptr)
                module_->DeleteObject(floorSpot->GetId());
            return;
        }
        const OfferedInteraction chosen =
            offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(choices_)];
        Order order;
        order.target = target->GetId();
        order.actionTree = chosen.actionTree;
        order.givenTick = static_cast<int32_t>(ticks_);
        order.clockFrom = order.givenTick;
        order.begunBefore = person->GetOrdersBegun();
        order.name = TreeName(target, chosen.actionTree);
        order.main = MainActionOf(target, order.name);
        order.tile = target->GetPosition().Tile();
        order.reachable = person->TravelDistance(target) < cXObject::kNoRouteDistance;
        const CTilePt from = person->GetPosition().Tile();
        order.what = Clock() + ": " + Name(person) + " at tile " + std::to_string(from.x) + "," +
                     std::to_string(from.y) + " ordered " + order.name + " on " + Name(target) + " at tile " +
                     std::to_string(order.tile.x) + "," + std::to_string(order.tile.y) + " (room " +
                     std::to_string(target->GetData(kDataRoom)) + ") while " + Doing(module_, person);
        if (!::GiveOrder(person, target->GetId(), chosen.interaction)) {
            if (floorSpot != nullptr)
                module_->DeleteObject(floorSpot->GetId());
            return;
        }
        order.acrossFrontDoor = Outdoors(target) != Outdoors(person);
        ++result_.orders;
        ++result_.byInteraction[order.name].given;
        if (order.acrossFrontDoor)
            ++result_.acrossFrontDoor.given;
        member.order = order;
        member.judging = true;
        // An order to do what the person already does is taken up at once, at its main action maybe: seen
        // now, before the next tick may end it (a shower done just then).
        if (person->GetOrdersBegun() > order.begunBefore && MainActionSeen(member.order, person)) {
            member.order.begun = true;
            Judge(member, Verdict::kCarriedOut);
        }
        nextOrderTick_ = ticks_ + kSoakTicksPerMinute * std::uniform_int_distribution<int32_t>(
                                                            kFewestMinutesBetween, kMostMinutesBetween)(choices_);
    }

    const OrderSoakOptions& options_;
    std::mt19937 choices_;
    House house_;
    ObjectModule* module_ = nullptr;
    cSimulator* simulator_ = nullptr;
    std::vector<Member> members_;
    OrderSoakResult result_;
    int64_t ticks_ = 0;
    int64_t nextOrderTick_ = 0;
};

}  // namespace

OrderSoakResult RunOrderSoak(const OrderSoakOptions& options) {
    cXPerson::InstallMaker();
    OrderSoakResult result;
    if (InitAnimationSystem(nullptr, "cmx/") != 0) {
        result.error = "cmx/: the people's character files cannot be read";
        return result;
    }
    {
        Soak soak(options);
        result = soak.Run();
    }
    ShutDownAnimationSystem();
    return result;
}

std::string OrderSoakLine(int32_t speed, const OrderSoakResult& result) {
    return "speed " + std::to_string(speed) + ": orders " + std::to_string(result.orders) + ", carried out " +
           std::to_string(result.carriedOut) + ", said cannot " + std::to_string(result.saidCannot) + ", neither " +
           std::to_string(result.neither) + ", longest to carry out " +
           std::to_string(result.longestToCarryOutTicks / kSoakTicksPerMinute) + " min, longest idle " +
           std::to_string(result.longestIdleTicks / kSoakTicksPerMinute) + " min";
}

std::string OrderSoakTable(const OrderSoakResult& result) {
    const OrderTally& across = result.acrossFrontDoor;
    std::string table = "orders across the front door " + std::to_string(across.given) + ", carried out " +
                        std::to_string(across.carriedOut) + ", said cannot " + std::to_string(across.saidCannot) +
                        ", neither " + std::to_string(across.neither) + "\n";
    table += "orders that waited their turn " + std::to_string(result.waitedTurn) + ", longest wait " +
             std::to_string(result.longestTurnWaitTicks / kSoakTicksPerMinute) + " min\n";
    for (const auto& [name, tally] : result.byInteraction)
        table += name + ": given " + std::to_string(tally.given) + ", carried out " + std::to_string(tally.carriedOut) +
                 ", said cannot " + std::to_string(tally.saidCannot) + ", neither " + std::to_string(tally.neither) +
                 "\n";
    return table;
}

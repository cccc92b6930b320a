// What the player chooses from the pie is queued on the person and begun promptly: an idle person begins
// it at once; a person busy with something of its own choosing breaks that off at its next break point
// (puts down what it holds, gets up, leaves the bed, changes back) and begins the order within three game
// minutes; two orders run one after the other; an order that cannot be done shows a balloon saying so
// and is dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"
#include "sim/person/PersonMarkerSprites.h"
#include "sim/tree/TreeSim.h"
#include "sim/tree/TreeTable.h"
#include "sim/world/CTilePt.h"

namespace {

constexpr uint32_t kClockGuid = 0x54560001;
constexpr uint32_t kShowerGuid = 0x54560031;
constexpr uint32_t kToiletGuid = 0x54560030;
constexpr uint32_t kTelevisionGuid = 0x54560033;
constexpr uint32_t kDiceMachineGuid = 0x54560006;
constexpr uint32_t kLampGuid = 0x98E09EB3;
// The game runs 30 ticks to the game minute.
constexpr int32_t kTicksPerMinute = 30;
constexpr int32_t kPromptTicks = 3 * kTicksPerMinute;
// How long someone may be kept waiting at a door by a person who turned back in the doorway.
constexpr int32_t kThroughTicks = 5 * kTicksPerMinute;
constexpr int32_t kTickLimit = 4000;
// Person data word of the sample people: 1 while in the other outfit.
constexpr int16_t kOutfitWord = 20;
// Nodes of the bed's sleep: lying, and walking out of the bed after a sleep that ended of itself.
constexpr int16_t kLyingNode = 12;
constexpr int16_t kGettingUpNode = 16;
// The doors' tree that walks a person through, and the tiles either side of the sample's door, one step
// from it: in the room of the armchair (1) and in that of the fridge (2).
constexpr int16_t kPortalTree = 4099;
constexpr WorldPoint kBesideDoorInRoom1{.v = 232, .h = 216};
constexpr WorldPoint kBesideDoorInRoom2{.v = 232, .h = 264};

class QueuedOrdersTest : public SamplePeopleTest {};

// What the person is busy with: the frame above its main tree (its tree, on which object at first).
struct Busy {
    int16_t tree = -1;
    int16_t object = 0;
};

Busy BusyWith(cXPerson* person) {
    if (person->GetStackSize() < 2)
        return Busy{};
    const TreeStackFrame* frame = person->GetFrame(1);
    return Busy{frame->treeId, frame->stackObjectId};
}

// The node the person's topmost tree is at.
int16_t TopNode(cXPerson* person) {
    return person->GetFrame(person->GetStackSize() - 1)->node;
}

void Tick(cSimulator* simulator) {
    int32_t runState = -1;
    simulator->Tick(&runState);
}

// Only `offered` is on offer to the people's own choices (data word 8, bit 0x20 on every other object),
// or nothing when it is null; `restore` takes the flag off again.
void OfferOnly(ObjectModule* module, const cXObject* offered, bool restore = false) {
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        const int16_t flags = object->GetData(kDataFlags);
        object->SetData(kDataFlags,
                        static_cast<int16_t>(restore || object == offered ? flags & ~kPersonUnavailableFlag
                                                                          : flags | kPersonUnavailableFlag));
    }
}

// Only the `offered` objects are on offer to the people's own choices.
void OfferOnly(ObjectModule* module, std::initializer_list<const cXObject*> offered) {
    for (cXObject* object = module->GetHead(); object != nullptr; object = object->GetNext()) {
        const int16_t flags = object->GetData(kDataFlags);
        const bool on = std::find(offered.begin(), offered.end(), object) != offered.end();
        object->SetData(kDataFlags,
                        static_cast<int16_t>(on ? flags & ~kPersonUnavailableFlag : flags | kPersonUnavailableFlag));
    }
}

// The person may not walk anywhere: every walk it tries fails.
void ForbidWalking(cXPerson* person) {
    person->SetData(kDataFlags, static_cast<int16_t>(person->GetData(kDataFlags) & ~kPersonMayRouteFlag));
}

// Whether the person walks through a door (runs a door's portal tree).
bool InDoorway(cXPerson* person) {
    for (int32_t i = 1; i < person->GetStackSize(); ++i) {
        if (person->GetFrame(i)->treeId == kPortalTree)
            return true;
    }
    return false;
}

// Whether the person stands free: on its feet, its hands empty, held by nothing but the door it may be
// walking through on the way to the order.
::testing::AssertionResult StandsFree(cXPerson* person) {
    const cXObject* holder = person->GetContainer();
    const bool inDoorway = holder != nullptr && holder->GetDefinitionField(ObjectDefinitionData::kPortalTreeId) != 0;
    if (person->GetPersonData(kPersonPosture) != 0 || (holder != nullptr && !inDoorway) ||
        person->GetSlotObject(0) != nullptr) {
        return ::testing::AssertionFailure()
               << "posture " << person->GetPersonData(kPersonPosture) << ", held by "
               << person->GetData(kDataContainerId) << ", holding " << (person->GetSlotObject(0) != nullptr);
    }
    return ::testing::AssertionSuccess();
}

cXObject* Target(ObjectModule* module, uint32_t guid) {
    return guid == 0 ? module->GetPeople()[1] : FindByGuid(module, guid);
}

// Every need of the person at 80 but `low`, which is at `lowValue` (no motive: none).
void SetNeeds(cXPerson* person, int16_t low = -1, float lowValue = -80.0f) {
    for (int16_t motive = 0; motive < 16; ++motive)
        person->SetMotive(motive, motive == low ? lowValue : 80.0f);
}

// The sample lot of one case: its first person (alone when asked), its module and its simulator.
struct Lot {
    explicit Lot(bool alone = false)
        : person(LoadSampleLotPerson(&house, alone)),
          module(house.GetObjectModule()),
          simulator(house.GetSimulator()),
          other(alone ? nullptr : dynamic_cast<cXPerson*>(module->GetPeople()[1])),
          alone(alone) {}

    cXObject* Find(uint32_t guid) const { return Target(module, guid); }
    // Whether the person, the other one unless it is alone, and each of `objects` are on the lot.
    ::testing::AssertionResult Holds(std::initializer_list<const cXObject*> objects) const {
        if (person == nullptr || (!alone && other == nullptr))
            return ::testing::AssertionFailure() << "the household is not on the lot";
        for (size_t i = 0; i < objects.size(); ++i) {
            if (objects.begin()[i] == nullptr)
                return ::testing::AssertionFailure() << "object " << i << " of the case is not on the lot";
        }
        return ::testing::AssertionSuccess();
    }
    // Nothing on offer, every need met, and the person set down in the kitchen beside the door.
    bool StartBesideTheDoor() {
        OfferOnly(module, nullptr);
        SetNeeds(person);
        if (other != nullptr)
            SetNeeds(other);
        TickFor(2);
        if (!person->MoveTo(kBesideDoorInRoom2, nullptr, 0))
            return false;
        person->Animator().SyncToPerson();
        return true;
    }
    void TickFor(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i)
            Tick(simulator);
    }
    // Ticks until `done` holds, at most `limit` ticks; the ticks it ran.
    template <typename Done>
    int32_t TickUntil(Done done, int32_t limit = kTickLimit) {
        int32_t ticks = 0;
        for (; ticks < limit && !done(); ++ticks)
            Tick(simulator);
        return ticks;
    }

    House house;
    cXPerson* person;
    ObjectModule* module;
    cSimulator* simulator;
    cXPerson* other;
    bool alone;
};

// Alone on the lot, its bed and fridge found, one need low (5 energy, 7 hunger) and only the bed or the
// fridge offering anything: an order given while the person sleeps or eats of its own accord.
struct BedAndFridgeLot : Lot {
    BedAndFridgeLot(int16_t lowNeed, bool offerBed) : Lot(true), bed(Find(kBedFootGuid)), fridge(Find(kFridgeGuid)) {
        if (Holds({bed, fridge})) {
            SetNeeds(person, lowNeed);
            OfferOnly(module, offerBed ? bed : fridge);
        }
    }

    cXObject* bed;
    cXObject* fridge;
};

// The balloon over the person: kind 2 (a shout) with the crossed-out question.
bool ShowsCannotBalloon(const cXPerson* person) {
    const HeadlineSlot* kind = person->GetHeadlineSlot(1);
    const HeadlineSlot* icon = person->GetHeadlineSlot(2);
    const HeadlineSlot* bar = person->GetHeadlineSlot(3);
    return kind->time > 0 && kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + 2 &&
           icon->headline == kGlobalHeadlineSprites + kBalloonIconHeadlines + 9 &&
           bar->headline == kGlobalHeadlineSprites + kBalloonThirdIconHeadline;
}

TEST_F(QueuedOrdersTest, AnOrderBreaksOffWhatThePersonChoseItselfAndBeginsWithinThreeMinutes) {
    // Each lasting action of the sample, chosen by the person itself (its need made low, its object the
    // only one on offer), then "Eat" ordered on the way there or while at it.
    const struct {
        const char* name;
        uint32_t guid;  // 0: the other person of the household
        int16_t tree;
        int16_t motive;  // the need it answers
    } actions[] = {
        {"Eat", kFridgeGuid, 4098, 7},
        {"Sleep", kBedFootGuid, 4097, 5},
        {"Shower", kShowerGuid, 4097, 6},
        {"Toilet", kToiletGuid, 4097, 9},
        {"Watch", kTelevisionGuid, 4097, 8},
        {"Lounge", kArmchairGuid, 4097, 15},
        {"Look at the plant", kPlantGuid, 4097, 8},
        {"Chat", 0, 4097, 14},
    };
    const int32_t moments[] = {10, 60, 150, 300, 500};  // ticks into the action: on the way, then at it
    for (const auto& action : actions) {
        for (const int32_t moment : moments) {
            SCOPED_TRACE(std::string(action.name) + ", ordered " + std::to_string(moment) + " ticks in");
            Lot lot(action.guid != 0);
            cXPerson* person = lot.person;
            ASSERT_NE(person, nullptr);
            cXObject* target = lot.Find(action.guid);
            cXObject* fridge = lot.Find(kFridgeGuid);
            ASSERT_NE(target, nullptr);
            ASSERT_NE(fridge, nullptr);
            SetNeeds(person, action.motive);
            OfferOnly(lot.module, target);

            lot.TickUntil([&] { return BusyWith(person).tree == action.tree; });
            ASSERT_EQ(BusyWith(person).object, target->GetId()) << "not chosen";
            OfferOnly(lot.module, nullptr, true);
            lot.TickUntil([&] { return BusyWith(person).tree != action.tree; }, moment);

            ASSERT_EQ(person->QueueInteraction(fridge->GetId(), 1, nullptr), 1);
            const int32_t waited = lot.TickUntil([&] { return person->GetPendingInteractionCount() == 0; });
            EXPECT_LE(waited, kPromptTicks);
            EXPECT_EQ(BusyWith(person).tree, 4098);
            EXPECT_EQ(BusyWith(person).object, fridge->GetId());
            // The order is begun on the person's feet: what it held is put down, the seat or the bed left.
            EXPECT_TRUE(StandsFree(person));
            // and in view again when it was hidden while washing.
            EXPECT_EQ(person->Animator().GetPersonDataWord30(), 0);
        }
    }
}

TEST_F(QueuedOrdersTest, WhoWashesIsHiddenForAsLongAsItLastsAndSeenAgainAfter) {
    const struct {
        const char* name;
        uint32_t guid;
        int16_t motive;
    } actions[] = {{"Shower", kShowerGuid, 6}, {"Toilet", kToiletGuid, 9}};
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        Lot lot(true);
        cXObject* target = lot.Find(action.guid);
        ASSERT_TRUE(lot.Holds({target}));
        cXPerson* person = lot.person;
        SetNeeds(person, action.motive);
        OfferOnly(lot.module, target);
        auto hidden = [&] { return person->Animator().GetPersonDataWord30() != 0; };
        auto atIt = [&] { return BusyWith(person).tree == 4097 && BusyWith(person).object == target->GetId(); };

        lot.TickUntil(hidden);
        ASSERT_TRUE(hidden()) << "never hidden";
        // Hidden on every tick until it is done, not only for the moment of stepping in.
        int32_t shownWhileAtIt = 0;
        lot.TickUntil(
            [&] {
                shownWhileAtIt += atIt() && !hidden() ? 1 : 0;
                return !atIt();
            },
            3 * kTickLimit);
        EXPECT_FALSE(atIt()) << "never done";
        EXPECT_EQ(shownWhileAtIt, 0);
        EXPECT_FALSE(hidden());
    }
}

TEST_F(QueuedOrdersTest, AnIdlePersonBeginsEveryInteractionOfTheSampleAtOnce) {
    const struct {
        const char* name;
        uint32_t guid;  // 0: the other person of the household
        int16_t interaction;
    } orders[] = {
        {"Eat", kFridgeGuid, 1},       {"Look Inside", kFridgeGuid, 0},      {"Sleep", kBedFootGuid, 0},
        {"Shower", kShowerGuid, 0},    {"Toilet", kToiletGuid, 0},           {"Watch", kTelevisionGuid, 0},
        {"Lounge", kArmchairGuid, 0},  {"Look at the plant", kPlantGuid, 0}, {"Read the time", kClockGuid, 0},
        {"Play", kDiceMachineGuid, 0}, {"Turn on or off", kLampGuid, 0},     {"Chat", 0, 0},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        Lot lot;
        cXPerson* person = lot.person;
        ASSERT_NE(person, nullptr);
        cXObject* target = lot.Find(order.guid);
        ASSERT_NE(target, nullptr);
        // Nothing on offer: the person stands idle, waiting for input.
        OfferOnly(lot.module, nullptr);
        lot.TickFor(100);
        ASSERT_EQ(BusyWith(person).tree, -1);

        ASSERT_EQ(person->QueueInteraction(target->GetId(), order.interaction, nullptr), 1);
        lot.TickFor(1);
        EXPECT_EQ(person->GetPendingInteractionCount(), 0);
        const TreeTableEntry* entry = target->GetTreeTable()->GetEntry(order.interaction);
        // An action that ends in its first slice has left the stack already.
        const Busy now = BusyWith(person);
        if (now.tree != -1) {
            EXPECT_EQ(now.tree, entry->actionTree);
            EXPECT_EQ(now.object, target->GetId());
        }
    }
}

TEST_F(QueuedOrdersTest, TwoOrdersRunOneAfterTheOther) {
    Lot lot(true);
    cXObject* clock = lot.Find(kClockGuid);
    cXObject* fridge = lot.Find(kFridgeGuid);
    ASSERT_TRUE(lot.Holds({clock, fridge}));
    cXPerson* person = lot.person;
    lot.TickFor(200);
    ASSERT_EQ(person->QueueInteraction(clock->GetId(), 0, nullptr), 1);
    ASSERT_EQ(person->QueueInteraction(fridge->GetId(), 1, nullptr), 1);

    // The first is begun, runs to its end untouched by the second (its walk not cut short: no balloon
    // says it could not be done), and the second follows at once.
    const int32_t taken = lot.TickUntil([&] { return person->GetPendingInteractionCount() != 2; }, kPromptTicks);
    ASSERT_EQ(person->GetPendingInteractionCount(), 1);
    ASSERT_EQ(BusyWith(person).object, clock->GetId());
    const int32_t reading =
        lot.TickUntil([&] { return BusyWith(person).object != clock->GetId(); }, kTickLimit - taken);
    EXPECT_GT(reading, 20) << "the clock was read before the meal";
    EXPECT_FALSE(ShowsCannotBalloon(person));
    EXPECT_EQ(person->GetPendingInteractionCount(), 0);
    EXPECT_EQ(BusyWith(person).tree, 4098);
    EXPECT_EQ(BusyWith(person).object, fridge->GetId());
}

TEST_F(QueuedOrdersTest, AnOrderThatCannotBeDoneShowsABalloonAndIsDropped) {
    // An order is checked again when the person takes it up: the chat below stands for a click made
    // while the other still stood free, taken up once the other lies in the bed.
    const struct {
        const char* name;
        bool bedTaken;  // the other person sleeps in the bed
        bool noWay;     // the person may not walk anywhere
        uint32_t guid;  // what is ordered: 0 the other person
        int16_t interaction;
    } cases[] = {
        {"the bed is taken", true, false, kBedFootGuid, 0},
        {"no way to the bed", false, true, kBedFootGuid, 0},
        {"no way to the fridge", false, true, kFridgeGuid, 1},
        {"the other is in bed when the chat is taken up", true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lot lot;
        cXObject* bed = lot.Find(kBedFootGuid);
        ASSERT_TRUE(lot.Holds({bed}));
        cXPerson* person = lot.person;
        OfferOnly(lot.module, c.bedTaken ? bed : nullptr);
        if (c.bedTaken) {
            SetNeeds(lot.other, 5, -90.0f);
            SetNeeds(person);
            lot.TickUntil([&] { return bed->GetSlotObject(0) == lot.other; });
            ASSERT_EQ(bed->GetSlotObject(0), lot.other) << "the other person lies in the bed";
            OfferOnly(lot.module, nullptr);
        }
        if (c.noWay)
            ForbidWalking(person);
        ASSERT_FALSE(ShowsCannotBalloon(person));

        cXObject* target = lot.Find(c.guid);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(GiveOrder(person, target->GetId(), c.interaction));
        lot.TickUntil([&] { return ShowsCannotBalloon(person); });
        EXPECT_TRUE(ShowsCannotBalloon(person));
        // Dropped: the person is free again, not in the bed, and no order waits.
        lot.TickFor(5);
        EXPECT_NE(BusyWith(person).object, target->GetId());
        EXPECT_EQ(person->GetPendingInteractionCount(), 0);
        EXPECT_NE(bed->GetSlotObject(0), person);
    }
}

TEST_F(QueuedOrdersTest, AnOrderEndsAnswering) {
    // The other person chooses to chat with the person, who answers; an order given to the person then
    // is begun within three minutes, as one given while at anything of its own, and runs as the player's
    // (person data word 40 set): it says so when it cannot be done.
    const struct {
        const char* name;
        bool noWay;  // the person may not walk anywhere
    } cases[] = {{"the way is free", false}, {"no way to the fridge", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lot lot;
        cXObject* fridge = lot.Find(kFridgeGuid);
        ASSERT_TRUE(lot.Holds({fridge}));
        cXPerson* person = lot.person;
        SetNeeds(person);
        SetNeeds(lot.other, 14);
        OfferOnly(lot.module, person);
        lot.TickUntil([&] { return BusyWith(person).tree == 4100; });
        ASSERT_EQ(BusyWith(person).tree, 4100) << "the person never answered";
        OfferOnly(lot.module, nullptr, true);
        lot.TickFor(30);
        if (c.noWay)
            ForbidWalking(person);

        ASSERT_TRUE(GiveOrder(person, fridge->GetId(), 1));
        if (c.noWay) {
            lot.TickUntil([&] { return ShowsCannotBalloon(person); }, kPromptTicks);
            EXPECT_TRUE(ShowsCannotBalloon(person));
            continue;
        }
        lot.TickUntil([&] { return BusyWith(person).tree == 4098; }, kPromptTicks);
        EXPECT_EQ(BusyWith(person).tree, 4098);
        EXPECT_EQ(BusyWith(person).object, fridge->GetId());
        EXPECT_EQ(person->GetPersonData(kPersonCarriesOrder), 1);
    }
}

TEST_F(QueuedOrdersTest, AnOrderGivenAsTheSleeperWakesIsBegunBeforeChangingBack) {
    // A nap ends of itself (energy past 90 and the day rhythm low) with an order waiting, or the order comes while the
    // sleeper walks out of the bed: the order is begun within three minutes, still in the night's outfit
    // (the main tree changes back after it).
    const struct {
        const char* name;
        int16_t orderedAt;  // the node of the sleep the order is given at: lying, or walking out
    } cases[] = {{"as it wakes", kLyingNode}, {"walking out of the bed", kGettingUpNode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BedAndFridgeLot lot(5, true);
        cXObject* bed = lot.bed;
        cXObject* fridge = lot.fridge;
        ASSERT_TRUE(lot.Holds({bed, fridge}));
        cXPerson* person = lot.person;
        // After lunch: a sleep by night would last until the morning.
        lot.simulator->SetHour(13);
        lot.TickUntil([&] { return BusyWith(person).tree == 4097 && TopNode(person) == kLyingNode; });
        ASSERT_EQ(TopNode(person), kLyingNode) << "never lay down";
        OfferOnly(lot.module, nullptr, true);
        person->SetMotive(5, 95.0f);
        person->SetMotive(11, -50.0f);
        lot.TickUntil([&] { return TopNode(person) == c.orderedAt; });
        ASSERT_EQ(TopNode(person), c.orderedAt);

        ASSERT_TRUE(GiveOrder(person, fridge->GetId(), 1));
        const int32_t waited = lot.TickUntil([&] { return BusyWith(person).tree == 4098; });
        EXPECT_LE(waited, kPromptTicks);
        EXPECT_EQ(BusyWith(person).object, fridge->GetId());
        EXPECT_EQ(person->GetPersonData(kOutfitWord), 1) << "changed back before the order";
    }
}

// An order to do what the person already does of its own accord: Sleep on the bed it walks to or lies
// in, Eat on the snack of the meal it reaches for in the fridge or carries from it. It goes on as the player's order
// (begun at once, nothing queued), rather than the person breaking off to begin it anew, which would lose the bed to
// the other person or the time to the change of clothes, or use up the snack without a meal.
TEST_F(QueuedOrdersTest, AnOrderToDoWhatThePersonAlreadyDoesTakesItOver) {
    enum class Kind { kSleep, kEatReaching, kEatCarrying };
    const struct {
        const char* name;
        Kind kind;
        int16_t orderedAt;  // the node of the sleep the order is given at
    } cases[] = {{"lying in the bed", Kind::kSleep, kLyingNode},
                 {"walking to the bed", Kind::kSleep, 0},
                 {"reaching for a snack in the fridge", Kind::kEatReaching, 0},
                 {"carrying a snack from the fridge", Kind::kEatCarrying, 0}};
    constexpr int16_t kMealsWord = 44;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool sleep = c.kind == Kind::kSleep;
        BedAndFridgeLot lot(sleep ? 5 : 7, sleep);
        cXObject* bed = lot.bed;
        ASSERT_TRUE(lot.Holds({bed, lot.fridge}));
        cXPerson* person = lot.person;
        const auto snackOfTheMeal = [&] {
            cXObject* held = person->GetSlotObject(0);
            cXObject* workedOn = lot.module->GetObject(BusyWith(person).object);
            if (c.kind == Kind::kEatReaching)
                return held == nullptr && HasGuid(workedOn, kSnackGuid) ? workedOn : nullptr;
            return held;
        };
        lot.TickUntil([&] {
            return sleep ? BusyWith(person).tree == 4097 && TopNode(person) == c.orderedAt
                         : snackOfTheMeal() != nullptr;
        });
        cXObject* target = sleep ? bed : snackOfTheMeal();
        ASSERT_NE(target, nullptr) << "never took a snack";
        ASSERT_TRUE(!sleep || TopNode(person) == c.orderedAt);
        ASSERT_EQ(person->GetPersonData(kPersonCarriesOrder), 0) << "busy of its own accord";
        const int32_t begun = person->GetOrdersBegun();
        const int16_t meals = person->GetPersonData(kMealsWord);
        const Busy before = BusyWith(person);

        ASSERT_TRUE(GiveOrder(person, target->GetId(), 0));
        EXPECT_EQ(person->GetPendingInteractionCount(), 0);
        EXPECT_EQ(person->GetOrdersBegun(), begun + 1);
        EXPECT_EQ(person->GetPersonData(kPersonCarriesOrder), 1);
        EXPECT_EQ(BusyWith(person).tree, before.tree);
        bool saidCannot = false;
        const auto done = [&] {
            saidCannot = saidCannot || ShowsCannotBalloon(person);
            return sleep ? BusyWith(person).tree != 4097 || TopNode(person) == kLyingNode
                         : person->GetPersonData(kMealsWord) != meals;
        };
        EXPECT_LT(lot.TickUntil(done, 10 * kTicksPerMinute), 10 * kTicksPerMinute) << "not done in ten minutes";
        EXPECT_FALSE(saidCannot);
        if (sleep) {
            lot.TickFor(kTicksPerMinute);
            EXPECT_EQ(BusyWith(person).tree, 4097);
            EXPECT_EQ(BusyWith(person).object, bed->GetId());
            EXPECT_EQ(TopNode(person), kLyingNode) << "not lying in the bed";
            EXPECT_EQ(person->GetContainer(), bed);
            EXPECT_EQ(person->GetPersonData(kPersonCarriesOrder), 1);
        } else {
            EXPECT_EQ(person->GetPersonData(kMealsWord), meals + 1) << "the meal was given up";
        }
    }
}

// Chat ordered with the other across the house: the other is asked to answer at once, so that it stops
// what it does at its next break rather than walk off while the talker comes, and the talker walks up and
// talks beside it.
TEST_F(QueuedOrdersTest, AChatStopsTheOtherBeforeTheTalkerWalksUp) {
    constexpr WorldPoint kFarInRoom1{.v = 184, .h = 216};
    constexpr float kBeside = 3.0f;  // tiles
    Lot lot;
    ASSERT_TRUE(lot.Holds({}));
    cXPerson* person = lot.person;
    cXPerson* other = lot.other;
    ASSERT_TRUE(lot.StartBesideTheDoor());
    ASSERT_TRUE(other->MoveTo(kFarInRoom1, nullptr, 0));
    other->Animator().SyncToPerson();
    lot.TickFor(30);
    ASSERT_GT(person->DistanceTo(other), kBeside);

    ASSERT_TRUE(GiveOrder(person, other->GetId(), 0));
    bool answeringWhileFar = false;
    const int32_t ticks = lot.TickUntil(
        [&] {
            const bool near = person->DistanceTo(other) <= kBeside;
            answeringWhileFar = answeringWhileFar || (BusyWith(other).tree == 4100 && !near);
            const HeadlineSlot* kind = person->GetHeadlineSlot(1);
            return near && kind->time > 0 &&
                   kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kSpeechBalloonKind;
        },
        10 * kTicksPerMinute);
    EXPECT_LT(ticks, 10 * kTicksPerMinute) << "no chat beside the other within ten minutes";
    EXPECT_TRUE(answeringWhileFar) << "the other was asked only once the talker stood beside it";
}

// Someone asked to answer a chat while it walks to carry out the player's order goes on to the order's
// place and does it: the answer waits, rather than the walk being cut short and the order said impossible.
// The order is the person's own walk to the armchair taken over, or one queued.
TEST_F(QueuedOrdersTest, AChatWaitsForThePlayersOrder) {
    const struct {
        const char* name;
        bool takenOver;
    } cases[] = {{"an order queued", false}, {"its own walk taken over", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lot lot;
        cXObject* armchair = lot.Find(kArmchairGuid);
        ASSERT_TRUE(lot.Holds({armchair}));
        cXPerson* person = lot.person;
        cXPerson* other = lot.other;
        ASSERT_TRUE(lot.StartBesideTheDoor());
        lot.TickFor(30);
        if (c.takenOver) {
            // Comfort low and only the armchair on offer: the person sets off for it of its own accord.
            SetNeeds(person, 15);
            OfferOnly(lot.module, armchair);
            lot.TickUntil([&] { return BusyWith(person).object == armchair->GetId(); });
            ASSERT_EQ(BusyWith(person).object, armchair->GetId()) << "never set off for the armchair";
            OfferOnly(lot.module, nullptr, true);
        }
        ASSERT_TRUE(GiveOrder(person, armchair->GetId(), 0));
        ASSERT_EQ(person->GetPendingInteractionCount(), c.takenOver ? 0 : 1);
        lot.TickUntil([&] { return person->GetPersonData(kPersonCarriesOrder) != 0 && person->Animator().IsWalking(); },
                      kPromptTicks);
        ASSERT_TRUE(GiveOrder(other, person->GetId(), 0));
        bool saidCannot = false;
        const int32_t ticks = lot.TickUntil(
            [&] {
                saidCannot = saidCannot || ShowsCannotBalloon(person);
                return person->GetContainer() == armchair;
            },
            10 * kTicksPerMinute);
        EXPECT_LT(ticks, 10 * kTicksPerMinute) << "not in the armchair within ten minutes";
        EXPECT_FALSE(saidCannot);
    }
}

// A chat ordered whatever the other does: with the one the person answers; with the one it talks to of
// its own accord, in the last spell of that chat (taken over, the chat goes on) or just after that chat
// ended while the other still answers (asked again, the other answers again); with a thought of a need
// still showing and company enough (the talk shows at once and lasts for the other to answer); with the
// other moving off as the talker walks up; with the other walking to the player's own order (it walks on,
// the answer waiting until the order is done). The talker gets beside the other and talks within ten game
// minutes, the order never said impossible, and the other answers while it talks.
TEST_F(QueuedOrdersTest, AChatOrderIsCarriedOutWhateverTheOtherDoes) {
    enum class Kind { kAnswering, kTalkingLastSpell, kTalkingJustEnded, kThinking, kMovesOff, kOtherOrdered };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"with the one it answers", Kind::kAnswering},
        {"with the one it talks to, in its chat's last spell", Kind::kTalkingLastSpell},
        {"with the one still answering its chat just ended", Kind::kTalkingJustEnded},
        {"a thought showing, its company need met", Kind::kThinking},
        {"the other moving off as the talker walks up", Kind::kMovesOff},
        {"the other walking to the player's own order", Kind::kOtherOrdered},
    };
    constexpr WorldPoint kFarInRoom1{.v = 184, .h = 216};
    constexpr WorldPoint kByTheArmchair{.v = 248, .h = 184};
    constexpr float kTalkReach = 2.5f;  // tiles
    constexpr int16_t kSpellsLeft = 1;  // the chat's local counting its spells
    const auto speaks = [](const cXPerson* who) {
        const HeadlineSlot* kind = who->GetHeadlineSlot(1);
        return kind->time > 0 && kind->headline == kGlobalHeadlineSprites + kBalloonKindHeadlines + kSpeechBalloonKind;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lot lot;
        cXObject* plant = lot.Find(kPlantGuid);
        ASSERT_TRUE(lot.Holds({plant}));
        cXPerson* person = lot.person;
        cXPerson* other = lot.other;
        ASSERT_TRUE(lot.StartBesideTheDoor());
        const bool ownChat =
            c.kind == Kind::kAnswering || c.kind == Kind::kTalkingLastSpell || c.kind == Kind::kTalkingJustEnded;
        if (ownChat) {
            // The one lonely (the other, or the person) chooses to chat, the only thing on offer.
            cXPerson* talker = c.kind == Kind::kAnswering ? other : person;
            cXPerson* listener = talker == person ? other : person;
            SetNeeds(talker, 14);
            OfferOnly(lot.module, listener);
            lot.TickUntil([&] { return BusyWith(talker).tree == 4097 && BusyWith(listener).tree == 4100; });
            ASSERT_EQ(BusyWith(listener).tree, 4100) << "no chat of their own";
            OfferOnly(lot.module, nullptr);
            SetNeeds(talker, 14, 0.0f);
        } else if (c.kind == Kind::kThinking) {
            WorldPoint beside{};
            ASSERT_TRUE(other->FindFreeTileNear(kBesideDoorInRoom2, true, &beside));
            ASSERT_TRUE(other->MoveTo(beside, nullptr, 0));
            other->Animator().SyncToPerson();
            lot.TickFor(30);
        } else {
            ASSERT_TRUE(other->MoveTo(kFarInRoom1, nullptr, 0));
            other->Animator().SyncToPerson();
            lot.TickFor(30);
        }
        if (c.kind == Kind::kTalkingLastSpell) {
            // Ordered in the moment between two balloons of its chat's last spell.
            lot.TickUntil([&] {
                return BusyWith(person).tree == 4097 && person->GetFrame(1)->locals[kSpellsLeft] == 1 &&
                       !speaks(person);
            });
            ASSERT_EQ(person->GetFrame(1)->locals[kSpellsLeft], 1);
        }
        if (c.kind == Kind::kTalkingJustEnded) {
            person->SetMotive(14, 95.0f);
            lot.TickUntil([&] { return BusyWith(person).tree != 4097; });
            ASSERT_EQ(BusyWith(other).tree, 4100) << "no longer answering";
        }
        if (c.kind == Kind::kOtherOrdered) {
            ASSERT_TRUE(GiveOrder(other, plant->GetId(), 0));
            lot.TickUntil([&] { return other->Animator().IsWalking() != 0; }, kPromptTicks);
            ASSERT_EQ(other->GetPersonData(kPersonCarriesOrder), 1);
        }

        ASSERT_TRUE(GiveOrder(person, other->GetId(), 0));
        if (c.kind == Kind::kThinking) {
            person->SetMotive(14, 95.0f);
            person->SetHeadlineIcons(kThoughtBalloonKind, 6, 120, 1, false);
        }
        if (c.kind == Kind::kMovesOff) {
            // Through the door and on its way, the talker finds the other gone to the armchair's side.
            lot.TickUntil(
                [&] {
                    return person->Animator().IsWalking() != 0 && !InDoorway(person) &&
                           person->GetData(kDataRoom) == other->GetData(kDataRoom);
                },
                2 * kPromptTicks);
            ASSERT_EQ(person->GetData(kDataRoom), other->GetData(kDataRoom)) << "never came through the door";
            WorldPoint away{};
            ASSERT_TRUE(other->FindFreeTileNear(kByTheArmchair, true, &away));
            ASSERT_TRUE(other->MoveTo(away, nullptr, 0));
            other->Animator().SyncToPerson();
        }
        bool saidCannot = false;
        bool talked = false;
        bool answered = false;
        const auto talks = [&] {
            saidCannot = saidCannot || ShowsCannotBalloon(person);
            talked =
                talked || (speaks(person) && TilesBetween(person->GetPosition(), other->GetPosition()) <= kTalkReach);
            answered = answered || (talked && BusyWith(other).tree == 4100);
            return talked;
        };
        const int32_t ticks = lot.TickUntil(talks, 10 * kTicksPerMinute);
        EXPECT_LT(ticks, 10 * kTicksPerMinute)
            << "no chat beside the other within ten minutes, "
            << TilesBetween(person->GetPosition(), other->GetPosition()) << " tiles apart";
        EXPECT_EQ(BusyWith(person).tree, 4097);
        lot.TickUntil(
            [&] {
                talks();
                return answered;
            },
            10 * kTicksPerMinute);
        EXPECT_TRUE(answered) << "the other never answered while the person talked";
        EXPECT_FALSE(saidCannot);
    }
}

TEST_F(QueuedOrdersTest, SomeoneLeftStandingInADoorwayStepsOffAndSeesToANeed) {
    // A walk on through the door refused and the step back too, the walker is left on the door's tile,
    // held by the door, with only its main tree: a need it has is still seen to within minutes.
    Lot lot(true);
    cXObject* toilet = lot.Find(kToiletGuid);
    ASSERT_TRUE(lot.Holds({toilet}));
    cXPerson* person = lot.person;
    cXObject* door = nullptr;
    for (cXObject* object = lot.module->GetHead(); object != nullptr; object = object->GetNext()) {
        if (door == nullptr && object->GetDefinitionField(ObjectDefinitionData::kPortalTreeId) != 0 &&
            object->GetData(kDataRoom) == toilet->GetData(kDataRoom))
            door = object;
    }
    ASSERT_NE(door, nullptr);
    SetNeeds(person, 9);
    OfferOnly(lot.module, toilet);
    lot.TickFor(2);
    ASSERT_TRUE(person->MoveTo(door->GetPosition(), nullptr, 0));
    person->Animator().SyncToPerson();
    ASSERT_EQ(person->GetContainer(), door) << "not held by the door";

    const int32_t waited = lot.TickUntil([&] { return BusyWith(person).tree == 4097; }, 2 * kPromptTicks);
    EXPECT_EQ(BusyWith(person).object, toilet->GetId()) << "still on the door's tile after " << waited << " ticks";
    EXPECT_EQ(person->GetContainer(), nullptr);
}

TEST_F(QueuedOrdersTest, TwoPeopleStandingByADoorwayLetEachOtherThrough) {
    // Two people stopped short beside the door's tile, each where its walk had left it, both wanting the
    // bed beyond the door: each walk into the doorway is refused while the other stands by it, so the
    // one refused asks the other to make way, and the tired one gets through within minutes.
    Lot lot;
    cXObject* bed = lot.Find(kBedFootGuid);
    ASSERT_TRUE(lot.Holds({bed}));
    cXPerson* tired = lot.person;
    cXPerson* other = lot.other;
    SetNeeds(tired, 5, -20.0f);
    SetNeeds(other, 5, 40.0f);
    OfferOnly(lot.module, bed);
    lot.TickFor(2);
    ASSERT_TRUE(tired->MoveTo(WorldPoint{.v = 241, .h = 223}, nullptr, 0));
    ASSERT_TRUE(other->MoveTo(WorldPoint{.v = 223, .h = 226}, nullptr, 0));
    tired->Animator().SyncToPerson();
    other->Animator().SyncToPerson();
    ASSERT_NE(tired->GetData(kDataRoom), bed->GetData(kDataRoom));

    const int32_t ticks =
        lot.TickUntil([&] { return tired->GetData(kDataRoom) == bed->GetData(kDataRoom); }, 10 * kTicksPerMinute);
    EXPECT_EQ(tired->GetData(kDataRoom), bed->GetData(kDataRoom))
        << "still this side of the door after " << ticks << " ticks, at " << tired->GetPosition().h << ","
        << tired->GetPosition().v;
}

TEST_F(QueuedOrdersTest, TwoPeopleMeetingInADoorwayBeginAnOrderPromptly) {
    // The person walks from the fridge's room to the armchair, the other the opposite way to the fridge,
    // both setting off one step from the door at once, so that they meet in the doorway. An order given
    // to either as they meet is begun within three minutes or said to be impossible.
    const struct {
        const char* name;
        bool toOther;  // the order goes to the one walking to the fridge
    } cases[] = {{"the order to the one walking to the armchair", false},
                 {"the order to the one walking to the fridge", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lot lot;
        cXObject* armchair = lot.Find(kArmchairGuid);
        cXObject* fridge = lot.Find(kFridgeGuid);
        cXObject* plant = lot.Find(kPlantGuid);
        ASSERT_TRUE(lot.Holds({armchair, fridge, plant}));
        cXPerson* person = lot.person;
        cXPerson* other = lot.other;
        // Each goes to its place beside the door, with nothing else on offer.
        SetNeeds(person);
        SetNeeds(other);
        OfferOnly(lot.module, nullptr);
        cXObject* spot = PlaceFloorSpot(lot.module, person, kBesideDoorInRoom2);
        cXObject* otherSpot = PlaceFloorSpot(lot.module, other, kBesideDoorInRoom1);
        ASSERT_NE(spot, nullptr);
        ASSERT_NE(otherSpot, nullptr);
        ASSERT_TRUE(GiveOrder(person, spot->GetId(), 0));
        ASSERT_TRUE(GiveOrder(other, otherSpot->GetId(), 0));
        lot.TickUntil([&] {
            return BusyWith(person).tree == -1 && BusyWith(other).tree == -1 &&
                   person->GetPendingInteractionCount() + other->GetPendingInteractionCount() == 0 &&
                   person->GetData(kDataRoom) != other->GetData(kDataRoom);
        });
        ASSERT_NE(person->GetData(kDataRoom), other->GetData(kDataRoom)) << "not either side of the door";

        SetNeeds(person, 15);
        SetNeeds(other, 7);
        OfferOnly(lot.module, {armchair, fridge});
        const int32_t toMeet = lot.TickUntil([&] { return InDoorway(person) && InDoorway(other); });
        ASSERT_TRUE(InDoorway(person) && InDoorway(other)) << "they did not meet, after " << toMeet << " ticks";
        OfferOnly(lot.module, nullptr, true);

        cXPerson* ordered = c.toOther ? other : person;
        ASSERT_TRUE(GiveOrder(ordered, plant->GetId(), 0));
        const int16_t plantTree = plant->GetTreeTable()->GetEntry(0)->actionTree;
        lot.TickUntil([&] { return BusyWith(ordered).tree == plantTree || ShowsCannotBalloon(ordered); }, kPromptTicks);
        EXPECT_TRUE(BusyWith(ordered).tree == plantTree || ShowsCannotBalloon(ordered))
            << "busy with tree " << BusyWith(ordered).tree;
        // Whatever became of the order, the one not ordered is not kept in the doorway: it gets through
        // to its own room within a few minutes.
        cXPerson* walker = c.toOther ? person : other;
        const int16_t walkerRoom = (c.toOther ? armchair : fridge)->GetData(kDataRoom);
        const int32_t through = lot.TickUntil(
            [&] { return !InDoorway(walker) && walker->GetData(kDataRoom) == walkerRoom; }, kThroughTicks);
        EXPECT_LT(through, kThroughTicks) << "still held at the door";
    }
}

// What the player sees of an order: the person gets to the order's place and does it there. A "go here"
// ends on its own tile, also when the other person stands on that tile at first (the walker waits a
// moment and tries again while the other makes way, rather than saying it cannot); the armchair, its back
// to the wall, is sat in from the side the sitter comes from; the dice machine is played standing at it.
TEST_F(QueuedOrdersTest, AnOrderIsCarriedOutAtItsPlace) {
    enum class Kind { kGoHere, kGoHereOntoTheOther, kGoHereWhereTheOtherGoes, kLounge, kPlay };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"go here through the door", Kind::kGoHere},
        {"go here onto the other", Kind::kGoHereOntoTheOther},
        {"go here where the other is sent too", Kind::kGoHereWhereTheOtherGoes},
        {"lounge in the armchair", Kind::kLounge},
        {"play the dice machine", Kind::kPlay},
    };
    // A free tile of the armchair's room, and the tile between the armchair and the wall behind it.
    constexpr WorldPoint kFreeTileInRoom1{.v = 184, .h = 216};
    constexpr WorldPoint kNearFreeTileInRoom1{.v = 216, .h = 216};
    const CTilePt kBehindArmchair(10, 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lot lot;
        cXObject* armchair = lot.Find(kArmchairGuid);
        cXObject* dice = lot.Find(kDiceMachineGuid);
        ASSERT_TRUE(lot.Holds({armchair, dice}));
        cXPerson* person = lot.person;
        ASSERT_TRUE(lot.StartBesideTheDoor());
        lot.TickFor(30);
        ASSERT_EQ(BusyWith(person).tree, -1);

        cXObject* target = nullptr;
        const bool goHere =
            c.kind == Kind::kGoHere || c.kind == Kind::kGoHereOntoTheOther || c.kind == Kind::kGoHereWhereTheOtherGoes;
        if (goHere) {
            if (c.kind == Kind::kGoHereOntoTheOther) {
                ASSERT_TRUE(lot.other->MoveTo(kFreeTileInRoom1, nullptr, 0));
                lot.other->Animator().SyncToPerson();
            }
            target = PlaceFloorSpot(lot.module, person, kFreeTileInRoom1);
            ASSERT_NE(target, nullptr);
            // The other, nearer, is sent onto the same tile first (as the player clicks one tile twice) and
            // stands there when the person comes.
            if (c.kind == Kind::kGoHereWhereTheOtherGoes) {
                ASSERT_TRUE(lot.other->MoveTo(kNearFreeTileInRoom1, nullptr, 0));
                lot.other->Animator().SyncToPerson();
                cXObject* otherSpot = PlaceFloorSpot(lot.module, lot.other, kFreeTileInRoom1);
                ASSERT_NE(otherSpot, nullptr);
                ASSERT_TRUE(GiveOrder(lot.other, otherSpot->GetId(), 0));
            }
        } else {
            target = c.kind == Kind::kLounge ? armchair : dice;
        }
        const CTilePt spotTile = target->GetPosition().Tile();
        const int16_t rolls = dice->GetData(2);
        CTilePt lastStanding = person->GetPosition().Tile();
        bool saidCannot = false;
        ASSERT_TRUE(GiveOrder(person, target->GetId(), 0));
        const auto done = [&] {
            saidCannot = saidCannot || ShowsCannotBalloon(person);
            if (person->GetContainer() == nullptr)
                lastStanding = person->GetPosition().Tile();
            switch (c.kind) {
                case Kind::kGoHere:
                case Kind::kGoHereOntoTheOther:
                case Kind::kGoHereWhereTheOtherGoes:
                    return BusyWith(person).tree == -1 && person->GetPendingInteractionCount() == 0;
                case Kind::kLounge:
                    return person->GetContainer() == armchair;
                case Kind::kPlay:
                    return dice->GetData(2) != rolls;
            }
            return true;
        };
        const int32_t ticks = lot.TickUntil(done, 10 * kTicksPerMinute);
        EXPECT_LT(ticks, 10 * kTicksPerMinute) << "not done within ten game minutes";
        EXPECT_FALSE(saidCannot);
        switch (c.kind) {
            case Kind::kGoHere:
            case Kind::kGoHereOntoTheOther:
            case Kind::kGoHereWhereTheOtherGoes:
                EXPECT_EQ(person->GetPosition().Tile().x, spotTile.x);
                EXPECT_EQ(person->GetPosition().Tile().y, spotTile.y);
                break;
            case Kind::kLounge:
                EXPECT_EQ(person->GetPersonData(kPersonPosture), 1);
                EXPECT_FALSE(lastStanding.x == kBehindArmchair.x && lastStanding.y == kBehindArmchair.y)
                    << "sat down from behind the armchair, between it and the wall";
                break;
            case Kind::kPlay:
                EXPECT_LE(person->DistanceTo(dice), 24.0f) << "played from afar";
                break;
        }
    }
}

}  // namespace

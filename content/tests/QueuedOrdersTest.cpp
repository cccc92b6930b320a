// What the player chooses from the pie is queued on the person and begun promptly: an idle person begins
// it at once; a person busy with something of its own choosing breaks that off at its next break point
// (puts down what it holds, gets up, leaves the bed, changes back) and begins the order within three game
// minutes; two orders run one after the other; an order that cannot be done shows a balloon saying so
// and is dropped.
#include <gtest/gtest.h>

#include <cstdint>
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
constexpr int32_t kTickLimit = 4000;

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
            House house;
            cXPerson* person = LoadSampleLotPerson(&house, action.guid != 0);
            ASSERT_NE(person, nullptr);
            ObjectModule* module = house.GetObjectModule();
            cSimulator* simulator = house.GetSimulator();
            cXObject* target = Target(module, action.guid);
            cXObject* fridge = FindByGuid(module, kFridgeGuid);
            ASSERT_NE(target, nullptr);
            ASSERT_NE(fridge, nullptr);
            for (int16_t motive = 0; motive < 16; ++motive)
                person->SetMotive(motive, motive == action.motive ? -80.0f : 80.0f);
            OfferOnly(module, target);

            int32_t tick = 0;
            for (; tick < kTickLimit && BusyWith(person).tree != action.tree; ++tick)
                Tick(simulator);
            ASSERT_EQ(BusyWith(person).object, target->GetId()) << "not chosen";
            OfferOnly(module, nullptr, true);
            for (int32_t i = 0; i < moment && BusyWith(person).tree == action.tree; ++i)
                Tick(simulator);

            ASSERT_EQ(person->QueueInteraction(fridge->GetId(), 1, nullptr), 1);
            int32_t waited = 0;
            while (person->GetPendingInteractionCount() > 0 && waited < kTickLimit) {
                Tick(simulator);
                ++waited;
            }
            EXPECT_LE(waited, kPromptTicks);
            EXPECT_EQ(BusyWith(person).tree, 4098);
            EXPECT_EQ(BusyWith(person).object, fridge->GetId());
            // The order is begun on the person's feet: what it held is put down, the seat or the bed left.
            EXPECT_TRUE(StandsFree(person));
            house.Destroy();
        }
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
        House house;
        cXPerson* person = LoadSampleLotPerson(&house);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        cXObject* target = Target(module, order.guid);
        ASSERT_NE(target, nullptr);
        // Nothing on offer: the person stands idle, waiting for input.
        OfferOnly(module, nullptr);
        for (int32_t tick = 0; tick < 100; ++tick)
            Tick(simulator);
        ASSERT_EQ(BusyWith(person).tree, -1);

        ASSERT_EQ(person->QueueInteraction(target->GetId(), order.interaction, nullptr), 1);
        Tick(simulator);
        EXPECT_EQ(person->GetPendingInteractionCount(), 0);
        const TreeTableEntry* entry = target->GetTreeTable()->GetEntry(order.interaction);
        // An action that ends in its first slice has left the stack already.
        const Busy now = BusyWith(person);
        if (now.tree != -1) {
            EXPECT_EQ(now.tree, entry->actionTree);
            EXPECT_EQ(now.object, target->GetId());
        }
        house.Destroy();
    }
}

TEST_F(QueuedOrdersTest, TwoOrdersRunOneAfterTheOther) {
    House house;
    cXPerson* person = LoadSampleLotPerson(&house, true);
    ASSERT_NE(person, nullptr);
    ObjectModule* module = house.GetObjectModule();
    cSimulator* simulator = house.GetSimulator();
    cXObject* clock = FindByGuid(module, kClockGuid);
    cXObject* fridge = FindByGuid(module, kFridgeGuid);
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(fridge, nullptr);
    for (int32_t tick = 0; tick < 200; ++tick)
        Tick(simulator);
    ASSERT_EQ(person->QueueInteraction(clock->GetId(), 0, nullptr), 1);
    ASSERT_EQ(person->QueueInteraction(fridge->GetId(), 1, nullptr), 1);

    // The first is begun, runs to its end untouched by the second (its walk not cut short: no balloon
    // says it could not be done), and the second follows at once.
    int32_t tick = 0;
    for (; tick < kPromptTicks && person->GetPendingInteractionCount() == 2; ++tick)
        Tick(simulator);
    ASSERT_EQ(person->GetPendingInteractionCount(), 1);
    ASSERT_EQ(BusyWith(person).object, clock->GetId());
    int32_t reading = 0;
    for (; tick < kTickLimit && BusyWith(person).object == clock->GetId(); ++tick, ++reading)
        Tick(simulator);
    EXPECT_GT(reading, 20) << "the clock was read before the meal";
    EXPECT_FALSE(ShowsCannotBalloon(person));
    EXPECT_EQ(person->GetPendingInteractionCount(), 0);
    EXPECT_EQ(BusyWith(person).tree, 4098);
    EXPECT_EQ(BusyWith(person).object, fridge->GetId());
    house.Destroy();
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
        House house;
        cXPerson* person = LoadSampleLotPerson(&house);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        cSimulator* simulator = house.GetSimulator();
        auto* other = dynamic_cast<cXPerson*>(module->GetPeople()[1]);
        cXObject* bed = FindByGuid(module, kBedFootGuid);
        ASSERT_NE(other, nullptr);
        ASSERT_NE(bed, nullptr);
        OfferOnly(module, c.bedTaken ? bed : nullptr);
        if (c.bedTaken) {
            for (int16_t motive = 0; motive < 16; ++motive)
                other->SetMotive(motive, motive == 5 ? -90.0f : 80.0f);
            for (int16_t motive = 0; motive < 16; ++motive)
                person->SetMotive(motive, 80.0f);
            int32_t tick = 0;
            for (; tick < kTickLimit && bed->GetSlotObject(0) != other; ++tick)
                Tick(simulator);
            ASSERT_EQ(bed->GetSlotObject(0), other) << "the other person lies in the bed";
            OfferOnly(module, nullptr);
        }
        if (c.noWay)
            person->SetData(kDataFlags, static_cast<int16_t>(person->GetData(kDataFlags) & ~kPersonMayRouteFlag));
        ASSERT_FALSE(ShowsCannotBalloon(person));

        cXObject* target = Target(module, c.guid);
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(GiveOrder(person, target->GetId(), c.interaction));
        bool shown = false;
        int32_t tick = 0;
        for (; tick < kTickLimit && !shown; ++tick) {
            Tick(simulator);
            shown = ShowsCannotBalloon(person);
        }
        EXPECT_TRUE(shown);
        // Dropped: the person is free again, not in the bed, and no order waits.
        for (int32_t i = 0; i < 5; ++i)
            Tick(simulator);
        EXPECT_NE(BusyWith(person).object, target->GetId());
        EXPECT_EQ(person->GetPendingInteractionCount(), 0);
        EXPECT_NE(bed->GetSlotObject(0), person);
        house.Destroy();
    }
}

TEST_F(QueuedOrdersTest, AnOrderEndsAnswering) {
    // The other person chooses to chat with the person, who answers; an order given to the person then
    // is begun within three minutes, as one given while at anything of its own.
    House house;
    cXPerson* person = LoadSampleLotPerson(&house);
    ASSERT_NE(person, nullptr);
    ObjectModule* module = house.GetObjectModule();
    cSimulator* simulator = house.GetSimulator();
    auto* other = dynamic_cast<cXPerson*>(module->GetPeople()[1]);
    cXObject* fridge = FindByGuid(module, kFridgeGuid);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(fridge, nullptr);
    for (int16_t motive = 0; motive < 16; ++motive) {
        person->SetMotive(motive, 80.0f);
        other->SetMotive(motive, motive == 14 ? -80.0f : 80.0f);
    }
    OfferOnly(module, person);
    int32_t tick = 0;
    for (; tick < kTickLimit && BusyWith(person).tree != 4100; ++tick)
        Tick(simulator);
    ASSERT_EQ(BusyWith(person).tree, 4100) << "the person never answered";
    OfferOnly(module, nullptr, true);
    for (int32_t i = 0; i < 30; ++i)
        Tick(simulator);

    ASSERT_TRUE(GiveOrder(person, fridge->GetId(), 1));
    int32_t waited = 0;
    for (; waited < kPromptTicks && BusyWith(person).tree != 4098; ++waited)
        Tick(simulator);
    EXPECT_EQ(BusyWith(person).tree, 4098);
    EXPECT_EQ(BusyWith(person).object, fridge->GetId());
    house.Destroy();
}

}  // namespace

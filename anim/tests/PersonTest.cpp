/*
 * Drives a person through its saved record, interaction queue, slot choice, walks and reset
 * against a small world built in memory. The fixture joins a world, two definitions and an object
 * module and adds one person; tests add furniture or a door to that module, so ids, rooms and
 * deletions go through it. A primitive that takes time returns kPrimYield, so tests call it again
 * with the same frame and update the animator in between, up to a fixed number of ticks. The door
 * test instead runs whole behavior trees through RunSlice. The person maker is shared state
 * outside the fixture, set and cleared with it.
 */
#include "anim/person/cXPerson.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXDoor.h"
#include "sim/save/ReconStream.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tests/WallFixtures.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/PrimitiveOpcode.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Tiles are 16 units wide, so adding 8 gives the middle. The vertical coordinate comes from y and
// the horizontal from x: Centre(10, 12) is v = 200, h = 168.
WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

// The record of one person in the three stream modes.
std::vector<uint8_t> Write(cXPerson& person, uint32_t version) {
    // A stream without a buffer only counts, and its final position sizes the buffer for the
    // writing pass. Both passes run the same Reconstitute, so the two positions must agree; a
    // field handled in one mode alone would show up as a difference.
    ReconStream counter;
    person.Reconstitute(counter, version);
    std::vector<uint8_t> data(static_cast<size_t>(counter.position));
    ReconStream writer(data.data(), counter.position, ReconStream::kWrite, 0);
    person.Reconstitute(writer, version);
    EXPECT_EQ(writer.position, counter.position);
    return data;
}

// Takes the bytes by value because the reader needs a pointer it may write through, which also
// lets callers pass const records and use them again. The closing ExpectEnd makes bytes left over
// after the record an error.
void Read(cXPerson& person, std::vector<uint8_t> data, uint32_t version) {
    ReconStream reader(data.data(), static_cast<int32_t>(data.size()), ReconStream::kRead, 0);
    person.Reconstitute(reader, version);
    reader.ExpectEnd();
}

// Gives a test a fresh world with one person that is in the module but not yet placed on a tile.
// Tests that depend on a position call PlaceAt themselves.
class PersonTest : public ::testing::Test {
protected:
    PersonTest()
        : world(64),
          personDefinition(ObjectDefinitionData::kTypePerson, {{ObjectDefinitionData::kStackSize, 32}}),
          furniture(4) {
        // The maker has to be in place before the module is asked to create a person from a
        // definition. NewPerson does not need it, since it constructs the person directly.
        cXPerson::InstallMaker();
        module.SetWorld(&world);
        person = NewPerson();
    }
    // The maker outlives the fixture unless it is taken out here, and would then leak into tests
    // that expect none.
    ~PersonTest() override { SetPersonMaker(nullptr); }

    // Adds another person beside the fixture's own, mostly as an empty target to load a record
    // into. The module gets the raw pointer and the tests do not delete it; Restart comes last,
    // when the person is initialised and known to the module.
    cXPerson* NewPerson() {
        auto* made = new cXPerson(&personDefinition.definition, &module);
        made->InitFromDefinition();
        module.AddObject(made, 0);
        made->Restart(false);
        return made;
    }

    // Members are destroyed in reverse order, so the module goes before the definitions and the
    // world that its objects refer to. Moving it above them would turn that round.
    cFixedWorld world;
    MemoryDefinition personDefinition;
    MemoryDefinition furniture;
    ObjectModule module;
    cXPerson* person = nullptr;
};

// The count of two is the fixture's person plus the one created here. Without a maker the module
// cannot make a person and answers with id 0.
TEST_F(PersonTest, TheObjectModuleMakesPeopleOnceTheirMakerIsInstalled) {
    const int16_t id = module.CreateObject(&personDefinition.definition);
    ASSERT_NE(id, 0);
    EXPECT_NE(dynamic_cast<cXPerson*>(module.GetObject(id)), nullptr);
    EXPECT_EQ(module.GetPeople().size(), 2u);
    SetPersonMaker(nullptr);
    EXPECT_EQ(module.CreateObject(&personDefinition.definition), 0);
}

TEST_F(PersonTest, TheQueueHoldsEightAndPeeksFromItsReadPosition) {
    // Both outputs start at 5 so that the empty peek is seen to overwrite them, with object 0 and
    // index -1.
    int16_t object = 5;
    int16_t index = 5;
    person->PeekInteraction(0, &object, &index);
    EXPECT_EQ(object, 0);
    EXPECT_EQ(index, -1);
    // Entry i names object 10 + i and interaction i, so a later peek shows which entry it reached.
    for (int16_t i = 0; i < cXPerson::kPendingRingSize; ++i) {
        EXPECT_EQ(person->QueueInteraction(static_cast<int16_t>(10 + i), i, nullptr), 1);
    }
    // The ninth entry is turned away with 0 and leaves the eight queued ones as they were.
    EXPECT_EQ(person->QueueInteraction(99, 0, nullptr), 0);
    EXPECT_EQ(person->GetPendingInteractionCount(), 8);
    // The position counts from 0, so 7 is the last entry, object 10 + 7 = 17. Position 8 is past
    // the end and reports -1, as an empty queue does.
    person->PeekInteraction(7, &object, &index);
    EXPECT_EQ(object, 17);
    EXPECT_EQ(index, 7);
    person->PeekInteraction(8, &object, &index);
    EXPECT_EQ(index, -1);
}

TEST_F(PersonTest, AnActivePersonIsShownWithItsDayRhythmAtOrAboveMinusTen) {
    // The limit itself still counts as active: -10 passes and -10.5 does not.
    person->SetMotive(11, -10.0f);
    EXPECT_TRUE(module.AnyActivePerson());
    person->SetMotive(11, -10.5f);
    EXPECT_FALSE(module.AnyActivePerson());
    person->SetMotive(11, 50.0f);
    // Hiding wins over the motive, which at 50 would be well above the limit.
    person->SetData(kDataHidden, 1);
    EXPECT_FALSE(module.AnyActivePerson());
}

TEST_F(PersonTest, ThePersonRecordRoundTripsInEveryVersionStep) {
    ASSERT_TRUE(person->PlaceAt(Centre(10, 12), nullptr, 0));
    // The values differ by index so that a shifted field would be noticed: motive 9 becomes 9 * 3
    // - 20 = 7, and the snapshot of motive 4 is 4.
    for (int16_t m = 0; m < MotiveModel::kCount; ++m) {
        person->SetMotive(m, static_cast<float>(m * 3 - 20));
        person->Motives().snapshot[m] = static_cast<float>(m);
    }
    // Field 63 becomes 441, the value looked for after loading.
    for (int16_t w = 0; w < cXPerson::kPersonDataCount; ++w) {
        person->SetPersonData(w, static_cast<int16_t>(w * 7));
    }
    // The second candidate is the chosen one and has a seat id, so a loader that dropped the
    // choice or the seat would be caught. An empty goal follows it to show that a goal without
    // candidates survives too.
    RoutingGoal goal;
    goal.candidates = {{Centre(3, 4), 120, 0}, {Centre(5, 6), 90, 7}};
    goal.chosen = 1;
    goal.bestScore = 120;
    person->RoutingGoals() = {goal, RoutingGoal{}};
    // The versions lie on both sides of the steps checked below: motives after 3, the snapshot
    // after 7, person data field 63 after 10 and goals after 12. Each record is written and read
    // at the same version, into a new person, so fields missing from it keep that person's
    // starting values.
    for (const uint32_t version : {19u, 13u, 12u, 11u, 8u, 7u, 3u, 2u}) {
        SCOPED_TRACE(version);
        const std::vector<uint8_t> data = Write(*person, version);
        cXPerson* loaded = NewPerson();
        Read(*loaded, data, version);
        EXPECT_EQ(loaded->GetPosition().h, Centre(10, 12).h);
        EXPECT_EQ(loaded->GetMotive(9), version > 3 ? 7.0f : loaded->GetMotive(9));
        EXPECT_EQ(loaded->Motives().snapshot[4], version > 7 ? 4.0f : 0.0f);
        EXPECT_EQ(loaded->GetPersonData(63), version > 10 ? 63 * 7 : 0);
        if (version > 12) {
            ASSERT_EQ(loaded->RoutingGoals().size(), 2u);
            const RoutingGoal& back = loaded->RoutingGoals()[0];
            ASSERT_EQ(back.candidates.size(), 2u);
            EXPECT_EQ(back.chosen, 1);
            EXPECT_EQ(back.bestScore, 120);
            EXPECT_EQ(back.candidates[1].point.v, Centre(5, 6).v);
            EXPECT_EQ(back.candidates[1].seatId, 7);
        } else {
            EXPECT_TRUE(loaded->RoutingGoals().empty());
        }
    }
}

// One goal with one candidate keeps the end of the record at a known size, so single fields can be
// changed by position. Each change must make the load throw ReconError.
TEST_F(PersonTest, TruncatedInflatedOrImpossiblePersonRecordsAreRefused) {
    RoutingGoal goal;
    goal.candidates = {{Centre(3, 4), 120, 0}};
    goal.chosen = 0;
    person->RoutingGoals() = {goal};
    const std::vector<uint8_t> good = Write(*person, 19);
    // Goals, then per goal: chosen, best, candidate count, then the candidate (14 bytes).
    const size_t goalCountAt = good.size() - 4 * 4 - 14;
    // The tail is 30 bytes: goal count at 0, chosen at 4, best score at 8, candidate count at 12
    // and the candidate from 16 on. The offsets hold only while the goals are the last thing in
    // the record.
    const size_t chosenAt = goalCountAt + 4;
    const size_t candidateCountAt = goalCountAt + 12;
    // Writes the value low byte first into a copy, leaving the good record for the next case.
    // 1000000 becomes 40 42 0F 00 in hex; going through unsigned makes -1 come out as four FF
    // bytes.
    const auto patched = [&](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
        }
        return bytes;
    };
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> inflated = good;
    inflated.push_back(0);
    // A goal count of 2 asks for a second goal where the bytes end, and a chosen index of 1 points
    // past the only candidate, index 0. The negative and oversized counts must be refused as well,
    // not used as sizes.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated", truncated},
        {"inflated", inflated},
        {"goal count past the record", patched(goalCountAt, 2)},
        {"negative goal count", patched(goalCountAt, -1)},
        {"goal count past the limit", patched(goalCountAt, cXPerson::kMaxSavedGoals + 1)},
        {"candidate count past the record", patched(candidateCountAt, 1000000)},
        {"chosen candidate missing", patched(chosenAt, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new person for each case keeps one refused record from influencing the next.
        cXPerson* loaded = NewPerson();
        EXPECT_THROW(Read(*loaded, c.bytes, 19), ReconError);
    }
    // The unchanged record still loads, which shows that the refusals come from the changes and
    // not from the record itself.
    cXPerson* loaded = NewPerson();
    EXPECT_NO_THROW(Read(*loaded, good, 19));
}

TEST_F(PersonTest, SavedMotivesOutsideTheirRangeAreBroughtBack) {
    // Not a number comes back as 0 and 400 as 100. The check is made on the loaded person, so it
    // covers the whole way through the record.
    person->SetMotive(7, NAN);
    person->SetMotive(5, 400.0f);
    cXPerson* loaded = NewPerson();
    Read(*loaded, Write(*person, 19), 19);
    EXPECT_EQ(loaded->GetMotive(7), 0.0f);
    EXPECT_EQ(loaded->GetMotive(5), 100.0f);
}

TEST_F(PersonTest, SlotOffsetsTurnWithTheDirection) {
    const WorldPoint at = Centre(20, 20);
    // Direction 0 points to smaller v and the numbers turn by an eighth: 2 is larger h, 4 larger
    // v, 6 smaller h. A diagonal spreads the 16 units over both axes, 16 * 0.707 = 11.3, cut to
    // 11.
    const struct {
        int32_t dir;
        int32_t dv;
        int32_t dh;
    } cases[] = {{0, -16, 0}, {2, 0, 16}, {4, 16, 0}, {6, 0, -16}, {1, -11, 11}, {3, 11, 11}};
    for (const auto& c : cases) {
        // One tile away (depth -1) on the direction's own axis.
        const WorldPoint p = SlotOffsetPoint(at, 0, -1, c.dir);
        EXPECT_EQ(p.v - at.v, c.dv) << c.dir;
        EXPECT_EQ(p.h - at.h, c.dh) << c.dir;
    }
}

TEST_F(PersonTest, SlotCandidatesFollowTheSlotsDirectionsAndProximities) {
    auto* fridge = new cXObject(&furniture.definition, &module);
    fridge->InitFromDefinition();
    module.AddObject(fridge, 0);
    ASSERT_TRUE(fridge->PlaceAt(Centre(20, 20), nullptr, 0));
    // A slot straight from Init asks for no direction, and its single candidate is the object's
    // own tile with a score of 100.
    RoutingSlot slot;
    slot.Init();
    RoutingGoal none;
    person->ComputeSlotCandidates(fridge, slot, &none);
    ASSERT_EQ(none.candidates.size(), 1u);
    EXPECT_EQ(none.candidates[0].score, 100);
    EXPECT_EQ(none.candidates[0].point.h, Centre(20, 20).h);

    // Bit 0 stands for direction 0, so the candidate moves one tile up from (20, 20) to (20, 19).
    slot.flags = 1;  // in front
    slot.standWeight = 1;
    RoutingGoal front;
    person->ComputeSlotCandidates(fridge, slot, &front);
    ASSERT_EQ(front.candidates.size(), 1u);
    EXPECT_EQ(front.candidates[0].point.v, Centre(20, 19).v);
    EXPECT_EQ(front.candidates[0].score, 110);

    // Standing on the candidate's tile already raises its score from 110 to 130, so a person
    // prefers not to move.
    ASSERT_TRUE(person->PlaceAt(Centre(20, 19), nullptr, 0));
    RoutingGoal here;
    person->ComputeSlotCandidates(fridge, slot, &here);
    ASSERT_EQ(here.candidates.size(), 1u);
    EXPECT_EQ(here.candidates[0].score, 130);

    // The best proximity of 2 lies outside the allowed range, which is 3 to 3, so no candidate is
    // produced.
    slot.minProximity = 3;
    slot.bestProximity = 2;
    slot.maxProximity = 3;
    RoutingGoal impossible;
    person->ComputeSlotCandidates(fridge, slot, &impossible);
    EXPECT_TRUE(impossible.candidates.empty());
}

TEST_F(PersonTest, APersonWalksToTheSlotAndFacesTheTarget) {
    auto* fridge = new cXObject(&furniture.definition, &module);
    fridge->InitFromDefinition();
    module.AddObject(fridge, 0);
    ASSERT_TRUE(fridge->PlaceAt(Centre(20, 20), nullptr, 0));
    ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
    // Routing needs this flag; the end of the test clears it and sees the walk refused.
    person->SetData(kDataFlags, kPersonMayRouteFlag);
    RoutingSlot slot;
    slot.Init();
    // Bit 4 is direction 4, larger v, so the person must end on (20, 21).
    slot.flags = 1 << 4;  // behind the fridge (it faces 0)
    slot.standWeight = 1;
    // Zeroing the frame makes the primitive start from its first state. The same frame is then
    // passed on every tick, because the primitive keeps its progress there.
    TreeStackFrame frame{};
    frame.stackObjectId = fridge->GetId();
    frame.localCount = kTreeLocalCount;
    int32_t result = kPrimYield;
    int ticks = 0;
    // RouteToSlot yields while the person is under way, and the animator update between calls lets
    // the walk advance. The tick limit turns a walk that does not end into a failed check instead
    // of a hang.
    for (; ticks < 2000 && result == kPrimYield; ++ticks) {
        result = person->RouteToSlot(&frame, slot);
        person->Animator().Update();
    }
    EXPECT_EQ(result, kPrimTrue);
    EXPECT_EQ(person->GetPosition().h, Centre(20, 21).h);
    EXPECT_EQ(person->GetPosition().v, Centre(20, 21).v);
    EXPECT_EQ(person->GetData(kDataFacing), 0);  // toward the fridge
    EXPECT_EQ(person->GetData(kDataRoutingStatus), 0);
    EXPECT_TRUE(person->RoutingGoals().empty());

    // Without leave to route, the walk fails and names its target.
    frame.primitiveState = 0;
    person->SetData(kDataFlags, 0);
    EXPECT_EQ(person->RouteToSlot(&frame, slot), kPrimFalse);
    // The status holds the target's id negated: for an object with id 7 it would be -7. A
    // successful walk left 0 there.
    EXPECT_EQ(person->GetData(kDataRoutingStatus), -fridge->GetId());
}

TEST_F(PersonTest, ResettingPeoplesActionsEmptiesTheirQueuesAndGoals) {
    person->QueueInteraction(3, 0, nullptr);
    person->RoutingGoals().emplace_back();
    person->SetPersonData(kPersonPosture, 1);
    // A null object means everybody: the queue, the goals and the posture are cleared together.
    module.ResetPeopleActions(nullptr);
    EXPECT_EQ(person->GetPendingInteractionCount(), 0);
    EXPECT_TRUE(person->RoutingGoals().empty());
    EXPECT_EQ(person->GetPersonData(kPersonPosture), 0);

    // Toward an object the person does nothing with, nothing changes.
    auto* lamp = new cXObject(&furniture.definition, &module);
    lamp->InitFromDefinition();
    module.AddObject(lamp, 0);
    person->QueueInteraction(3, 0, nullptr);
    module.ResetPeopleActions(lamp);
    // The one entry is the interaction queued after the first reset, so the second reset left it
    // in place.
    EXPECT_EQ(person->GetPendingInteractionCount(), 1);
}

TEST_F(PersonTest, IdleForInputCountsDownThenReportsNoInput) {
    TreeStackFrame frame{};
    frame.localCount = kTreeLocalCount;
    // Operand 0 names the local that holds the tick count, here local 2 with 3. That gives three
    // yields, and the fourth call returns true.
    frame.locals[2] = 3;
    // The flag is already set when idling starts. It does not cut the count short, and it is
    // cleared by the time the idle ends.
    person->SetData(kDataFlags, kPersonInputSeenFlag);
    const int16_t operands[4] = {2, 1, 0, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(person->IdleForInput(&frame, operands), kPrimYield);
    }
    EXPECT_EQ(person->IdleForInput(&frame, operands), kPrimTrue);
    EXPECT_EQ(person->GetData(kDataFlags) & kPersonInputSeenFlag, 0);
    // Local 4 is refused with an error before it can be used as an index into the frame.
    const int16_t badLocal[4] = {4, 1, 0, 0};
    EXPECT_THROW(person->IdleForInput(&frame, badLocal), TreeError);
}

TEST_F(PersonTest, LookingAndReachingEndAsTheirModesSay) {
    ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
    TreeStackFrame frame{};
    frame.localCount = kTreeLocalCount;
    // A posture other than standing makes the look fail at once instead of waiting.
    person->SetPersonData(kPersonPosture, 1);
    const int16_t lookAhead[4] = {1, 0, 0, 0};
    EXPECT_EQ(person->LookTowards(&frame, lookAhead), kPrimFalse);  // sitting
    // An unknown mode is an error in the tree, so it throws, while a look that merely cannot be
    // done returns false.
    const int16_t badLook[4] = {3, 0, 0, 0};
    EXPECT_THROW(person->LookTowards(&frame, badLook), TreeError);

    // The frame names no stack object, and this mode still finishes with true inside the 100
    // ticks.
    const int16_t reachNowhere[4] = {2, 0, 0, 0};
    int32_t result = kPrimYield;
    for (int i = 0; i < 100 && result == kPrimYield; ++i) {
        result = person->Reach(&frame, reachNowhere);
        person->Animator().Update();
    }
    EXPECT_EQ(result, kPrimTrue);
    const int16_t balloon[4] = {0, 1, 30, 3};
    EXPECT_THROW(person->SetBalloon(balloon), TreeError);
    EXPECT_EQ(person->GetDynamicDuration(), INT_MAX);
}

TEST_F(PersonTest, GotoRelativeWalksToFaceOrTurnFromTheTarget) {
    auto* plant = new cXObject(&furniture.definition, &module);
    plant->InitFromDefinition();
    module.AddObject(plant, 0);
    // The plant faces 6 so that directions relative to it differ from world directions: 2 + 6 = 8
    // wraps to 0, the tile at (20, 19).
    plant->SetData(kDataFacing, 6);
    ASSERT_TRUE(plant->PlaceAt(Centre(20, 20), nullptr, 0));
    // Operand bytes 2 and 3 (word 1): direction and facing.
    const auto words = [](int8_t direction, int8_t facing) {
        // The low byte is the direction and the high byte the facing, so 2 and 6 pack to 0x0602.
        // Going through uint8_t keeps a negative direction from spreading its sign over the facing
        // byte.
        return static_cast<int16_t>(static_cast<uint8_t>(direction) | (static_cast<uint8_t>(facing) << 8));
    };
    // The plant lies at larger v from (20, 19), so facing it is 4 and turning away is 0. In the
    // failing rows the end facing is a filler that is not compared.
    const struct {
        int8_t direction;
        int8_t facing;
        int32_t result;
        int16_t endFacing;
    } cases[] = {
        {2, 6, kPrimTrue, 4},   // in front (relative direction 2 from facing 6 is 0), facing the plant
        {2, 2, kPrimTrue, 0},   // the same place, turned away
        {2, 4, kPrimFalse, 0},  // no such combination
        {5, 0, kPrimFalse, 0},  // no such direction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.direction} << " " << int{c.facing});
        // The person returns to the same start and gets a zeroed frame for each row, so no
        // progress carries over from the last walk.
        ASSERT_TRUE(person->PlaceAt(Centre(10, 10), nullptr, 0));
        person->SetData(kDataFlags, kPersonMayRouteFlag);
        TreeStackFrame frame{};
        frame.stackObjectId = plant->GetId();
        frame.localCount = kTreeLocalCount;
        const int16_t operands[4] = {0, words(c.direction, c.facing), 0, 0};
        int32_t result = kPrimYield;
        for (int tick = 0; tick < 2000 && result == kPrimYield; ++tick) {
            result = person->GotoRelative(&frame, operands);
            person->Animator().Update();
        }
        EXPECT_EQ(result, c.result);
        if (c.result == kPrimTrue) {
            EXPECT_EQ(person->GetPosition().v, Centre(20, 19).v);
            EXPECT_EQ(person->GetPosition().h, Centre(20, 19).h);
            EXPECT_EQ(person->GetData(kDataFacing), c.endFacing);
        }
    }
}

// The two-room house (the wall along x = 15 between its rooms) with a door of two parts across that
// wall, facing west, its front part at (14, 14) in the left room. The parts are surfaces, so nobody walks
// around them and a person in the doorway stands in a part's slot 0. The portal tree walks the person
// into the doorway on its side, counts it in the other side's room (a doorway belongs to both) and walks
// it out onto the other part's tile; when that fails it counts in its own side's room again.
TEST_F(PersonTest, APersonWalksThroughTheDoorToASlotInTheOtherRoom) {
    // The rooms are computed before anything is placed, because the room numbers read from the
    // door, the fridge and the person depend on them.
    BuildTwoRoomHouse(world);
    world.ComputeRooms();
    constexpr int16_t kPortal = 4100;
    constexpr int16_t kWalker = 4101;
    constexpr int8_t kFalse = kTreeReturnFalse;
    constexpr int8_t kTrue = kTreeReturnTrue;
    // Goto Relative: direction -2 (the target's own tile) facing -1 (along the way in), and direction 0
    // (in front) facing 4 (toward the target).
    const int16_t ownTile = static_cast<int16_t>(0xFFFE);
    // Low byte direction, high byte facing: 0xFFFE reads as -2 and -1, 0x0400 as 0 and 4.
    const int16_t inFront = 0x0400;
    // Expression: my data 29 := the stack object's data 29.
    const int16_t takeRoom[4] = {kDataRoom, kDataRoom, kExprAssign << 8, kSourceMyData | (kSourceStackObjectData << 8)};
    // The folder is declared before the file in it, so the file is closed and gone first when the
    // test ends.
    TempFolder folder;
    TreeFile trees(folder, "Trees.iff");
    // A node lists its opcode, the next node on true and on false, then its operands. Nodes 0 to 3
    // are the way through, ending in true. If node 3 fails, nodes 4 and 5 take the stack object
    // back and restore the room, and both exits of node 5 return false so the caller learns of the
    // failure.
    trees.Put({kPortal,
               1,
               {{kOpGotoRelative, 1, kFalse, {0, ownTile, 0, 0}},
                {kOpSetToNextObject, 2, kFalse, {0, 0, 3, 0}},
                {kOpExpression, 3, kFalse, {takeRoom[0], takeRoom[1], takeRoom[2], takeRoom[3]}},
                {kOpGotoRelative, kTrue, 4, {0, ownTile, 0, 0}},
                {kOpSetToNextObject, 5, kFalse, {0, 0, 3, 0}},
                {kOpExpression, kFalse, kFalse, {takeRoom[0], takeRoom[1], takeRoom[2], takeRoom[3]}}}});
    // The walker's tree ends idling (local 0 counts down) on node 1 when it got there and on node 2 when
    // it did not.
    trees.Put(
        {kWalker,
         0,
         {{kOpGotoRelative, 1, 2, {0, inFront, 0, 0}}, {kOpIdle, 1, 1, {0, 0, 0, 0}}, {kOpIdle, 2, 2, {0, 0, 0, 0}}}});
    // The two definitions share a master id and differ in sub index, which makes them parts of one
    // object. Both name the portal tree, so the door can be entered from either part.
    MemoryDefinition front(ObjectDefinitionData::kTypeDoor, {{ObjectDefinitionData::kMasterId, 1},
                                                             {ObjectDefinitionData::kSubIndex, 0},
                                                             {ObjectDefinitionData::kWallStyle, 3},
                                                             {ObjectDefinitionData::kPortalTreeId, kPortal}});
    MemoryDefinition back(ObjectDefinitionData::kTypeDoor, {{ObjectDefinitionData::kMasterId, 1},
                                                            {ObjectDefinitionData::kSubIndex, 1},
                                                            {ObjectDefinitionData::kWallStyle, 3},
                                                            {ObjectDefinitionData::kPortalTreeId, kPortal}});
    // The behaviors only point at the tree file, so they must not outlive it. The furniture
    // definition belongs to the fixture and does, which is why the behaviors are reset at the end.
    for (MemoryDefinition* definition : {&front, &back, &furniture}) {
        definition->definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
    }
    auto* lead = new cXDoor(&front.definition, nullptr, &module);
    module.AddObject(lead, 0);
    lead->InitFromDefinition();
    auto* part = new cXDoor(&back.definition, lead, &module);
    module.AddObject(part, 0);
    part->InitFromDefinition();
    lead->Restart(false);
    lead->SetDataFieldAllParts(kDataFacing, 6);
    lead->SetDataFieldAllParts(kDataFlags, kSurfaceFlag);
    lead->SetData(kDataWallPlacement, 4);
    part->SetData(kDataWallPlacement, 1);
    // The offsets are worked out after the facing is set and before placing, since they decide
    // where the second part lands. With the front at (14, 14) it lands at (15, 14), across the
    // wall.
    lead->ComputePartOffsets();
    ASSERT_TRUE(lead->PlaceAt(Centre(14, 14), nullptr, 0));
    ASSERT_EQ(part->GetPosition().h, Centre(15, 14).h);
    const int16_t left = lead->GetData(kDataRoom);
    const int16_t right = part->GetData(kDataRoom);
    ASSERT_NE(left, right);
    auto* fridge = new cXObject(&furniture.definition, &module);
    fridge->InitFromDefinition();
    module.AddObject(fridge, 0);
    ASSERT_TRUE(fridge->PlaceAt(Centre(18, 14), nullptr, 0));
    ASSERT_EQ(fridge->GetData(kDataRoom), right);

    // In the second row the wall stays shut: the person gets into the near doorway, cannot go on,
    // and ends there, counted in the left room again.
    const struct {
        const char* what;
        int32_t cutPattern;  // of the wall between the door's tiles
        int16_t endNode;
        WorldPoint end;
        int16_t endRoom;
        std::vector<int16_t> holders;  // the parts whose doorway the person stood in, in order
    } cases[] = {
        {"through the door", 3, 1, Centre(18, 13), right, {lead->GetId(), part->GetId()}},
        {"a door whose wall does not open", 2, 2, Centre(14, 14), left, {lead->GetId()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The side of tile (15, 14) toward smaller x is the wall between the two parts. It is
        // written anew for each row, so the second does not inherit the opening of the first.
        TileWalls walls = world.GetTileWalls(15, 14);
        walls.patterns[SideIndex(kWallSideXMinus)] = c.cutPattern;
        world.SetTileWalls(15, 14, walls);
        // The previous row leaves the person in the far room or a doorway with an idling tree, so
        // its actions and position are both cleared before it is placed again.
        person->ResetActions(nullptr);
        person->RemoveFromWorld();
        ASSERT_TRUE(person->PlaceAt(Centre(12, 15), nullptr, 0));
        ASSERT_EQ(person->GetData(kDataRoom), left);
        person->SetData(kDataFlags, kPersonMayRouteFlag);
        // Local 0 starts at 30000, far more than the 2000 ticks, so the idle at the end node does
        // not run out and the tree stays there to be looked at.
        const int16_t idle[4] = {30000, 0, 0, 0};
        ASSERT_TRUE(person->PushObjectTree(fridge, idle, kWalker));
        // Remembers the walker's own frame, because portal trees are pushed above it during the
        // walk. The loop ends when this frame leaves node 0, its Goto Relative.
        const int32_t walker = person->GetStackSize() - 1;
        std::vector<int16_t> holders;
        for (int tick = 0; tick < 2000 && person->GetFrame(walker)->node == 0; ++tick) {
            ASSERT_TRUE(person->RunSlice(0, false));
            ASSERT_EQ(person->GetErrorCode(), 0);
            const int16_t holder = person->GetData(kDataContainerId);
            // A person stays in a doorway for many ticks, so a holder is noted only when it
            // differs from the last one.
            if (holder != 0 && (holders.empty() || holders.back() != holder)) {
                holders.push_back(holder);
            }
        }
        // The portal frames must have been popped again, leaving the walker's frame on top.
        EXPECT_EQ(person->GetStackSize(), walker + 1);
        EXPECT_EQ(person->GetFrame(walker)->node, c.endNode);
        EXPECT_EQ(holders, c.holders);
        EXPECT_EQ(person->GetPosition().h, c.end.h);
        EXPECT_EQ(person->GetPosition().v, c.end.v);
        EXPECT_EQ(person->GetData(kDataRoom), c.endRoom);
        // The room the person is counted in (its score, the view's cutaway) went with the walk.
        EXPECT_EQ(person->GetCurrentRoom(), c.endRoom);
        EXPECT_TRUE(person->RoutingGoals().empty());
    }
    // Takes the person's frames off before the behaviors they run on are destroyed.
    person->ResetActions(nullptr);
    for (MemoryDefinition* definition : {&front, &back, &furniture}) {
        definition->definition.behavior.reset();
    }
}

TEST_F(PersonTest, DeletingAnObjectEndsWhatPeopleDoWithIt) {
    TempFolder folder;
    TreeFile trees(folder, "Trees.iff");
    // A single idle node that leads back to itself, so frames running this tree stay on the stack
    // until something removes them.
    trees.Put({4096, 0, {{kOpIdle, 0, 0, {0, 0, 0, 0}}}});
    furniture.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
    auto* fridge = new cXObject(&furniture.definition, &module);
    fridge->InitFromDefinition();
    module.AddObject(fridge, 0);
    auto* lamp = new cXObject(&furniture.definition, &module);
    lamp->InitFromDefinition();
    module.AddObject(lamp, 0);
    // The fridge's frame is pushed first and lies below the lamp's. Deleting the fridge therefore
    // has to remove both, not just the top one.
    ASSERT_TRUE(person->PushObjectTree(fridge, nullptr, 4096));
    ASSERT_TRUE(person->PushObjectTree(lamp, nullptr, 4096));
    ASSERT_EQ(person->GetStackSize(), 2);
    person->QueueInteraction(lamp->GetId(), 0, nullptr);

    // Deleting what nobody uses leaves the person alone.
    auto* spare = new cXObject(&furniture.definition, &module);
    spare->InitFromDefinition();
    module.AddObject(spare, 0);
    module.DeleteObjectNow(spare->GetId(), false);
    EXPECT_EQ(person->GetStackSize(), 2);
    EXPECT_EQ(person->GetPendingInteractionCount(), 1);

    // Deleting what it uses unwinds everything it pushed and empties its queue.
    module.DeleteObjectNow(fridge->GetId(), false);
    EXPECT_EQ(person->GetStackSize(), 0);  // the main tree (none here) is all that is left
    // The queued entry names the lamp, not the deleted fridge, and is dropped all the same.
    EXPECT_EQ(person->GetPendingInteractionCount(), 0);
    // Nothing names the deleted object any more: deleting the lamp finds no record of it.
    module.DeleteObjectNow(lamp->GetId(), false);
    EXPECT_EQ(person->GetStackSize(), 0);
    // The fixture's definition outlives the local tree file, so the behavior is dropped while the
    // file still exists.
    furniture.definition.behavior.reset();
}

// "Clean up People" resets every person's actions: a person stopped by a behaviour error starts again
// on its emptied stack, the error gone with the frames that held it.
TEST_F(PersonTest, ResettingTheActionsLiftsABehaviourError) {
    TempFolder folder;
    TreeFile trees(folder, "Trees.iff");
    trees.Put({4096, 0, {{2, -3, -3, {0, 0, 0, 0}}}});  // 0 > 0 leads nowhere: an undefined transition
    furniture.definition.behavior = std::make_unique<LayerBehavior>(nullptr, nullptr, &trees.file, nullptr);
    // The run fails on its first node and leaves the error on the person, where the reset then has
    // to clear both the code and its text.
    EXPECT_FALSE(person->RunWithoutLocals(furniture.definition.behavior.get(), 0, 4096));
    ASSERT_EQ(person->GetErrorCode(), kTreeErrorUndefinedTransition);
    module.ResetPeopleActions(nullptr);
    EXPECT_EQ(person->GetErrorCode(), kTreeErrorNone);
    EXPECT_TRUE(person->GetErrorWhy().empty());
    furniture.definition.behavior.reset();
}

TEST_F(PersonTest, TheRouteDumpListsThePointsAndTheLinesBetween) {
    ASSERT_TRUE(person->PlaceAt(Centre(1, 1), nullptr, 0));
    // Points are printed with h first, so the second one appears as (2,0). Of the points between,
    // 0.25 of the way is h = 0.5, printed as 1, and 0.75 is 1.5, printed as 2.
    person->RoutePoints() = {WorldPoint{.v = 0, .h = 0}, WorldPoint{.v = 0, .h = 2}};
    TempFolder folder;
    const std::string path = folder.File("Route.txt");
    ASSERT_TRUE(person->DumpRoute(path.c_str()));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string expected = "Person:" + std::to_string(person->GetId()) +
                                 " Ticks:0\nLocation:(24,24)\nRoute Pt 0:(0,0)\nInt Pt 0.000000:(0,0)\n"
                                 "Int Pt 0.250000:(1,0)\nInt Pt 0.750000:(2,0)\nRoute Pt 1:(2,0)\n\n\n";
    EXPECT_EQ(text, expected);
    // The path treats the file just written as a folder, so it cannot be opened and the dump
    // reports false.
    EXPECT_FALSE(person->DumpRoute((path + "/no/such/folder").c_str()));
}

}  // namespace

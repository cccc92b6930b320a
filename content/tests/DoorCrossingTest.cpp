// A person alone in the house walks through a door without stopping in it: sent with a "go here" straight
// across a doorway from two tiles before it, it spends on the doorway's two tiles only the time it takes
// to walk them (some 25 ticks), at the front door and at the door between the rooms, each way, rather than
// stopping and turning into the doorway and out of it again (42 ticks, and 88 to 101 for the whole order).
#include <gtest/gtest.h>

#include <cstdint>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"
#include "content/tests/ReadyPerson.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"

namespace {

constexpr int32_t kWatchTicks = 10 * kTicksPerGameMinute;
// On the doorway's tiles: their walk and a tick or two to spare, under a game minute. The whole order: a
// turn toward the door and a walk start before the walk, a last step and a turn after it.
constexpr int32_t kInDoorwayTicks = 28;
constexpr int32_t kOrderTicks = 90;

class DoorCrossingTest : public SamplePeopleTest {};

TEST_F(DoorCrossingTest, AnUnhinderedPersonWalksThroughADoorWithoutStopping) {
    const struct {
        const char* name;
        Tile from;
        Tile doorNear;
        Tile doorFar;
        Tile to;
    } cases[] = {
        {"front door, out", {17, 16}, {19, 16}, {20, 16}, {22, 16}},
        {"front door, in", {22, 16}, {20, 16}, {19, 16}, {17, 16}},
        {"inner door, east", {12, 14}, {14, 14}, {15, 14}, {16, 14}},
        {"inner door, west", {16, 14}, {15, 14}, {14, 14}, {12, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        house.GetSimulator()->SetHour(10);
        ReadyAt(person, c.from, 100.0f);
        cXObject* spot = PlaceFloorSpot(module, person, TileCentre(c.to));
        ASSERT_NE(spot, nullptr);
        ASSERT_TRUE(On(spot, c.to)) << "the tile clicked is free";
        const int16_t spotId = spot->GetId();
        ASSERT_TRUE(GiveOrder(person, spotId, 0));
        int32_t inDoorway = 0;
        int32_t ticks = 0;
        for (; ticks < kWatchTicks && !(module->GetObject(spotId) == nullptr && On(person, c.to)); ++ticks) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
            if (On(person, c.doorNear) || On(person, c.doorFar))
                ++inDoorway;
        }
        EXPECT_TRUE(On(person, c.to)) << "at (" << (person->GetPosition().h >> 4) << ", "
                                      << (person->GetPosition().v >> 4) << ") after " << ticks << " ticks";
        EXPECT_LE(inDoorway, kInDoorwayTicks) << "in the doorway for " << inDoorway << " ticks";
        EXPECT_LE(ticks, kOrderTicks) << "there after " << ticks << " ticks";
        house.Destroy();
    }
}

}  // namespace

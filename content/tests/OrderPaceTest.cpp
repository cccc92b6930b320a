// An order to the far side of the house is carried out well within the 10 game minutes a player waits
// for it: a person alone in the house, sent through the door between the rooms to a tile or to bed, gets
// there and begins (stands on the tile, lies in the bed) with time to spare for getting up from a seat or
// waiting at a door on the way. Such a walk is three walks (into the doorway, out of it, on), each with a
// turn and a start at one end and a last step and a turn at the other; the bed adds the change of clothes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// The time a player gives an order, and two thirds of it: the rest is for getting up from what the person
// was doing and for whoever is in the way.
constexpr int32_t kWatchTicks = 10 * kTicksPerGameMinute;
constexpr int32_t kWithinTicks = 2 * kWatchTicks / 3;

class OrderPaceTest : public SamplePeopleTest {};

TEST_F(OrderPaceTest, AnOrderThroughTheInnerDoorBeginsWithinTwoThirdsOfTenGameMinutes) {
    const struct {
        const char* name;
        Tile from;
        Tile to;
        // Sleep on the bed whose foot part stands on `to`, else "go here" onto it.
        bool sleep;
    } cases[] = {
        {"go here by the far wall", {12, 15}, {19, 17}, false},
        {"go here by the kitchen", {12, 15}, {15, 10}, false},
        {"go here back into the living room", {19, 17}, {12, 15}, false},
        {"sleep in the far bed", {12, 15}, {19, 13}, true},
        {"sleep in the near bed", {12, 11}, {15, 18}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        cXPerson* person = LoadSampleLotPerson(&house, true);
        ASSERT_NE(person, nullptr);
        ObjectModule* module = house.GetObjectModule();
        ReadyAt(person, c.from, 80.0f);
        cXObject* target = nullptr;
        int16_t interaction = 0;
        if (c.sleep) {
            for (cXObject* foot : FindAllByGuid(module, kBedFootGuid))
                if (On(foot, c.to))
                    target = foot;
            ASSERT_NE(target, nullptr) << "a bed's foot on the tile";
            const std::vector<OfferedInteraction> offered = PieInteractions(person, target);
            ASSERT_FALSE(offered.empty());
            interaction = offered.front().interaction;
        } else {
            target = PlaceFloorSpot(module, person, TileCentre(c.to));
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(On(target, c.to)) << "the tile clicked is free";
        }
        const int16_t targetId = target->GetId();
        ASSERT_TRUE(GiveOrder(person, targetId, interaction));
        const auto begun = [&] {
            if (c.sleep)
                return person->GetContainer() == target;
            return module->GetObject(targetId) == nullptr && On(person, c.to);
        };
        int32_t ticks = 0;
        for (; ticks < kWatchTicks && !begun(); ++ticks) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
        }
        EXPECT_TRUE(begun()) << "not begun after " << ticks << " ticks";
        EXPECT_LE(ticks, kWithinTicks) << "begun after " << ticks << " ticks";
        house.Destroy();
    }
}

}  // namespace

// Two people sent through the same doorway from opposite sides at once, at the front door and at the
// door between the rooms, each coming from either side: they stand face to face in the doorway (one on
// each of its tiles) for less than a game minute before one gives way, and both get to their tiles.
// Disabled for now: the two still stand face to face some 60 ticks, each walking out twice toward the
// other before the door turns one back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "anim/person/cXPerson.h"
#include "content/tests/LotTile.h"
#include "content/tests/SampleLot.h"
#include "content/tests/SamplePeopleTest.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/PlayerOrder.h"

namespace {

constexpr int32_t kCarriedOutTicks = 10 * kTicksPerGameMinute;

class DoorwayMeetingTest : public SamplePeopleTest {};

TEST_F(DoorwayMeetingTest, DISABLED_TwoWhoMeetInADoorwaySortItOutWithinAGameMinute) {
    // The doorway's two tiles, west and east of the wall; each person one tile from its own side's part,
    // sent to a tile beyond the other's.
    const struct {
        const char* name;
        Tile doorWest;
        Tile doorEast;
        Tile westFrom;
        Tile westTo;
        Tile eastFrom;
        Tile eastTo;
        bool adaWest;
    } cases[] = {
        {"front door, Ada coming out", {19, 16}, {20, 16}, {18, 16}, {22, 16}, {21, 16}, {17, 16}, true},
        {"front door, Ada coming in", {19, 16}, {20, 16}, {18, 16}, {22, 16}, {21, 16}, {17, 16}, false},
        {"inner door, Ada going east", {14, 14}, {15, 14}, {13, 14}, {16, 12}, {16, 14}, {12, 13}, true},
        {"inner door, Ada going west", {14, 14}, {15, 14}, {13, 14}, {16, 12}, {16, 14}, {12, 13}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        House house;
        ASSERT_NE(LoadSampleLotPerson(&house), nullptr);
        ObjectModule* module = house.GetObjectModule();
        std::vector<cXObject*> people = module->GetPeople();
        ASSERT_GE(people.size(), 2u);
        auto* ada = dynamic_cast<cXPerson*>(people[0]);
        auto* bruno = dynamic_cast<cXPerson*>(people[1]);
        cXPerson* west = c.adaWest ? ada : bruno;
        cXPerson* east = c.adaWest ? bruno : ada;
        // Nothing else to do: every need met and kept so.
        for (cXPerson* person : {west, east}) {
            person->ResetActions(nullptr);
            for (int16_t m = 0; m < 16; ++m)
                person->SetMotive(m, 80.0f);
            person->SetPersonData(kPersonMotivesFrozen, 1);
            person->RemoveFromWorld();
        }
        ASSERT_TRUE(west->PlaceAt(TileCentre(c.westFrom), nullptr, 0));
        ASSERT_TRUE(east->PlaceAt(TileCentre(c.eastFrom), nullptr, 0));
        const struct {
            cXPerson* person;
            Tile to;
        } orders[] = {{west, c.westTo}, {east, c.eastTo}};
        std::vector<int16_t> spots;
        for (const auto& order : orders) {
            order.person->Animator().InvalidatePosition();
            cXObject* spot = PlaceFloorSpot(module, order.person, TileCentre(order.to));
            ASSERT_NE(spot, nullptr);
            ASSERT_TRUE(On(spot, order.to)) << "the tile clicked is free";
            spots.push_back(spot->GetId());
            ASSERT_TRUE(GiveOrder(order.person, spot->GetId(), 0));
        }
        const auto busy = [&] {
            for (size_t i = 0; i < spots.size(); ++i)
                if (module->GetObject(spots[i]) != nullptr || orders[i].person->GetStackSize() > 1)
                    return true;
            return false;
        };
        // The longest run of ticks with the two on the doorway's two tiles, one on each.
        int32_t faceOff = 0;
        int32_t longest = 0;
        int32_t ticks = 0;
        for (; ticks < kCarriedOutTicks && busy(); ++ticks) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
            const bool facing =
                (On(west, c.doorWest) && On(east, c.doorEast)) || (On(west, c.doorEast) && On(east, c.doorWest));
            faceOff = facing ? faceOff + 1 : 0;
            longest = std::max(longest, faceOff);
        }
        EXPECT_GT(longest, 0) << "they met in the doorway";
        EXPECT_LT(longest, kTicksPerGameMinute) << "face to face for " << longest << " ticks";
        for (const auto& order : orders)
            EXPECT_TRUE(On(order.person, order.to))
                << "at (" << (order.person->GetPosition().h >> 4) << ", " << (order.person->GetPosition().v >> 4)
                << ") after " << ticks << " ticks";
        house.Destroy();
    }
}

}  // namespace

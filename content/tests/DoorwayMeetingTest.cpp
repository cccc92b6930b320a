// Two people sent through the same doorway from opposite sides at once, at the front door and at the
// door between the rooms, each coming from either side. Setting off one tile from the doorway, one goes
// through while the other waits beside it; setting off in the doorway itself (one on each of its tiles,
// face to face), one steps back out of it and lets the other through; one setting off further off waits
// short of the doorway for the other to come through; both setting off three tiles from it walk up at once.
// Either way they never stand face to face in the doorway for a game minute (the one from further off not
// at all), both are past it within five game minutes of meeting there, and both get to their tiles.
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
constexpr int32_t kBothThroughTicks = 5 * kTicksPerGameMinute;

class DoorwayMeetingTest : public SamplePeopleTest {};

TEST_F(DoorwayMeetingTest, TwoWhoMeetInADoorwaySortItOutWithinAGameMinute) {
    // The doorway's two tiles, west and east of the wall; each person sets off from a tile on its own
    // side (one tile from the doorway, or the doorway's own tile on that side), sent to a tile beyond the
    // other's.
    const struct {
        const char* name;
        Tile doorWest;
        Tile doorEast;
        Tile westFrom;
        Tile westTo;
        Tile eastFrom;
        Tile eastTo;
        bool adaWest;
        // One sets off further off than the rule counts, the other next to the doorway: the one further off
        // finds the doorway taken on its way and waits short of it, so that they never stand face to face.
        bool oneFromFurtherOff = false;
    } cases[] = {
        {"front door, Ada coming out", {19, 16}, {20, 16}, {18, 16}, {22, 16}, {21, 16}, {17, 16}, true},
        {"front door, Ada coming in", {19, 16}, {20, 16}, {18, 16}, {22, 16}, {21, 16}, {17, 16}, false},
        {"inner door, Ada going east", {14, 14}, {15, 14}, {13, 14}, {16, 12}, {16, 14}, {12, 13}, true},
        {"inner door, Ada going west", {14, 14}, {15, 14}, {13, 14}, {16, 12}, {16, 14}, {12, 13}, false},
        {"front door from three tiles, Ada coming out",
         {19, 16},
         {20, 16},
         {16, 16},
         {22, 16},
         {23, 16},
         {17, 16},
         true},
        {"front door from three tiles, Ada coming in",
         {19, 16},
         {20, 16},
         {16, 16},
         {22, 16},
         {23, 16},
         {17, 16},
         false},
        {"inner door from three tiles, Ada going east",
         {14, 14},
         {15, 14},
         {11, 14},
         {16, 12},
         {18, 14},
         {12, 13},
         true},
        {"in the front door, Ada coming out", {19, 16}, {20, 16}, {19, 16}, {22, 16}, {20, 16}, {17, 16}, true},
        {"in the front door, Ada coming in", {19, 16}, {20, 16}, {19, 16}, {22, 16}, {20, 16}, {17, 16}, false},
        {"in the inner door, Ada going east", {14, 14}, {15, 14}, {14, 14}, {16, 12}, {15, 14}, {12, 13}, true},
        {"in the inner door, Ada going west", {14, 14}, {15, 14}, {14, 14}, {16, 12}, {15, 14}, {12, 13}, false},
        {"Ada from afar, going west", {14, 14}, {15, 14}, {13, 14}, {16, 12}, {18, 13}, {12, 13}, false, true},
        {"Bruno from afar, going west", {14, 14}, {15, 14}, {13, 14}, {16, 12}, {18, 13}, {12, 13}, true, true},
        {"Ada from afar, going east", {14, 14}, {15, 14}, {11, 13}, {16, 12}, {16, 14}, {12, 13}, true, true},
        {"Bruno from afar, going east", {14, 14}, {15, 14}, {11, 13}, {16, 12}, {16, 14}, {12, 13}, false, true},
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
        // Each order judged when its spot goes (the walker reached it, or gave up): where the walker stood
        // then, as what each does afterwards of its own accord is no matter here.
        const bool startFacing = On(west, c.doorWest) && On(east, c.doorEast) && west->GetContainer() != nullptr &&
                                 east->GetContainer() != nullptr;
        std::vector<WorldPoint> endedAt(spots.size(), WorldPoint{.v = -1, .h = -1});
        const auto busy = [&] {
            bool any = false;
            for (size_t i = 0; i < spots.size(); ++i) {
                if (module->GetObject(spots[i]) != nullptr)
                    any = true;
                else if (endedAt[i].v < 0)
                    endedAt[i] = orders[i].person->GetPosition();
            }
            return any;
        };
        // The longest run of ticks with the two on the doorway's two tiles, one on each.
        int32_t faceOff = startFacing ? 1 : 0;
        int32_t longest = faceOff;
        int32_t ticks = 0;
        // When they first stood face to face, and when each was first past the doorway after that.
        int32_t met = -1;
        int32_t westThrough = -1;
        int32_t eastThrough = -1;
        for (; ticks < kCarriedOutTicks && busy(); ++ticks) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            ASSERT_EQ(runState, kRunNormal);
            const bool facing =
                (On(west, c.doorWest) && On(east, c.doorEast)) || (On(west, c.doorEast) && On(east, c.doorWest));
            faceOff = facing ? faceOff + 1 : 0;
            if (facing && met < 0)
                met = ticks;
            if (met >= 0 && westThrough < 0 && (west->GetPosition().h >> 4) > std::max(c.doorWest.x, c.doorEast.x))
                westThrough = ticks;
            if (met >= 0 && eastThrough < 0 && (east->GetPosition().h >> 4) < std::min(c.doorWest.x, c.doorEast.x))
                eastThrough = ticks;
            longest = std::max(longest, faceOff);
        }
        if (c.westFrom.x == c.doorWest.x && c.westFrom.y == c.doorWest.y) {
            EXPECT_TRUE(startFacing) << "they set off face to face in the doorway";
        }
        EXPECT_LT(longest, kTicksPerGameMinute) << "face to face for " << longest << " ticks";
        if (c.oneFromFurtherOff) {
            EXPECT_EQ(longest, 0) << "face to face for " << longest << " ticks";
        }
        if (met >= 0) {
            // The one with the way walks on through; the other steps aside, waits for it to pass and
            // walks the doorway after it: two crossings and a step aside.
            EXPECT_GE(westThrough, 0) << "still not through the doorway";
            EXPECT_GE(eastThrough, 0) << "still not through the doorway";
            EXPECT_LE(std::max(westThrough, eastThrough) - met, kBothThroughTicks)
                << "through " << westThrough - met << " and " << eastThrough - met << " ticks after they met";
        }
        for (size_t i = 0; i < spots.size(); ++i) {
            EXPECT_GE(endedAt[i].v, 0) << "still on the way after " << ticks << " ticks";
            EXPECT_TRUE((endedAt[i].h >> 4) == orders[i].to.x && (endedAt[i].v >> 4) == orders[i].to.y)
                << "ended at (" << (endedAt[i].h >> 4) << ", " << (endedAt[i].v >> 4) << ")";
        }
        house.Destroy();
    }
}

}  // namespace

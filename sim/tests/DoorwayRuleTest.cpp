/*
 * Checks DoorwayRightOfWay, which is told whether the walker stands in the doorway and who else is
 * near, and answers go, wait or turn back. The first test runs a table with one other person per
 * row, so each row pins the answer that person alone calls for. The second passes two people who
 * call for different answers and checks which one wins. The inputs are plain values, so the rows
 * need no world and don't depend on their order.
 */
#include "sim/route/DoorwayRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Who goes first through a doorway, for a walker coming up to it (into the doorway) or standing in it
// (out through it), with one other person in or near it.
TEST(DoorwayRuleTest, OneGoesThroughTheOtherWaitsOrStepsBack) {
    // Rows that differ in one flag show what that flag decides. A person on the tile ahead means
    // wait, but with walking added they are leaving it, so the walker goes. With headsOntoOther
    // alone this walker goes, and adding first or walking turns that into a wait.
    const struct {
        const char* name;
        bool inDoorway;
        DoorwayOther other;
        DoorwayWay way;
    } cases[] = {
        {"nobody near", false, {}, DoorwayWay::kGo},
        {"someone on the tile ahead", false, {.onTarget = true}, DoorwayWay::kWait},
        {"someone walking off the tile ahead", false, {.onTarget = true, .walking = true}, DoorwayWay::kGo},
        {"someone standing on the far tile", false, {.onOtherTile = true}, DoorwayWay::kGo},
        {"someone coming through from the far tile",
         false,
         {.onOtherTile = true, .headsOntoTarget = true},
         DoorwayWay::kWait},
        {"someone still stepping onto the far tile",
         false,
         {.onOtherTile = true, .headsOntoOther = true, .walking = true},
         DoorwayWay::kWait},
        {"someone already walking in from the far side",
         false,
         {.headsOntoOther = true, .walking = true},
         DoorwayWay::kWait},
        {"both waiting to come in from either side, the other first",
         false,
         {.headsOntoOther = true, .first = true},
         DoorwayWay::kWait},
        {"both waiting to come in from either side, this walker first",
         false,
         {.headsOntoOther = true},
         DoorwayWay::kGo},
        {"both waiting on the same side, the other first",
         false,
         {.headsOntoTarget = true, .first = true},
         DoorwayWay::kWait},
        {"in the doorway, nobody ahead", true, {}, DoorwayWay::kGo},
        {"in the doorway, face to face, the other first",
         true,
         {.onTarget = true, .headsOntoOther = true, .first = true},
         DoorwayWay::kTurnBack},
        {"in the doorway, face to face, this walker first",
         true,
         {.onTarget = true, .headsOntoOther = true},
         DoorwayWay::kWait},
        {"in the doorway, the other stepping back", true, {.onTarget = true, .walking = true}, DoorwayWay::kGo},
        {"in the doorway, someone standing ahead", true, {.onTarget = true}, DoorwayWay::kWait},
        {"in the doorway, someone walking in from beyond",
         true,
         {.headsOntoTarget = true, .walking = true},
         DoorwayWay::kWait},
        {"in the doorway, someone waiting beyond to come in",
         true,
         {.headsOntoTarget = true, .first = true},
         DoorwayWay::kGo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The braces make a list of one, so the rows with nobody near pass a person with no flag
        // set, not an empty list.
        EXPECT_EQ(DoorwayRightOfWay(c.inDoorway, {c.other}), c.way);
    }
}

// Taken alone, the first person gives kTurnBack and the second kWait, as the table above shows.
TEST(DoorwayRuleTest, TurningBackOutweighsWaitingForAnother) {
    // Face to face with one who goes first, while a third walks in from beyond: the walker steps back.
    const std::vector<DoorwayOther> others = {
        {.onTarget = true, .headsOntoOther = true, .first = true},
        {.headsOntoTarget = true, .walking = true},
    };
    EXPECT_EQ(DoorwayRightOfWay(true, others), DoorwayWay::kTurnBack);
    // The same two people in reverse must give the same answer. A rule that stopped at the first
    // person calling for a wait would fail here.
    EXPECT_EQ(DoorwayRightOfWay(true, {others[1], others[0]}), DoorwayWay::kTurnBack);
}

}  // namespace

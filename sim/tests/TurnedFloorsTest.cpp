// Floors 10 and 11 turn with the view: the layer swaps them on an odd quarter turn, and a floor id kept
// aside under one rotation is turned to another before it goes back.
#include "sim/world/TurnedFloors.h"

#include <gtest/gtest.h>

#include "resfile/base/Array2D.h"
#include "sim/world/cRotatableWorld.h"

namespace {

TEST(TurnedFloorsTest, AFloorIdKeptAsideTurnsToTheRotationInForce) {
    struct Case {
        uint8_t floor;
        int32_t from;
        int32_t to;
        uint8_t turned;
    };
    const Case cases[] = {
        {10, 0, 1, 11}, {11, 0, 1, 10}, {10, 0, 2, 10}, {11, 1, 3, 11},   {10, 3, 0, 11},
        {11, 2, 1, 10}, {10, 2, 2, 10}, {3, 0, 1, 3},   {255, 1, 0, 255}, {0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurnFloorId(c.floor, c.from, c.to), c.turned) << int{c.floor} << " from " << c.from << " to " << c.to;
    }
}

TEST(TurnedFloorsTest, TheLayerSwapsOnlyTenAndEleven) {
    cRotatableWorld world(64);
    Array2D& floors = world.Floors(1);
    *floors.Cell(5, 5) = 10;
    *floors.Cell(6, 5) = 11;
    *floors.Cell(7, 5) = 3;
    *floors.Cell(63, 63) = 10;
    SwapTurnedFloors(world);
    EXPECT_EQ(*floors.Cell(5, 5), 11);
    EXPECT_EQ(*floors.Cell(6, 5), 10);
    EXPECT_EQ(*floors.Cell(7, 5), 3);
    EXPECT_EQ(*floors.Cell(63, 63), 11);
    EXPECT_EQ(*floors.Cell(8, 5), 0);
    // A floor read before the turn, put back after it, is what the turned layer holds.
    const uint8_t kept = 11;  // (5, 5) before the swap back
    SwapTurnedFloors(world);
    EXPECT_EQ(*floors.Cell(5, 5), 10);
    EXPECT_EQ(TurnFloorId(kept, 1, 0), *floors.Cell(5, 5));
}

}  // namespace

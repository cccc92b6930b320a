/*
 * Checks floor prices by id, where a half costs half of the whole and -1 marks an unknown id, and
 * then the mode that each pair of flags selects.
 */
#include <gtest/gtest.h>

#include "game/tools/FloorPrices.h"

TEST(FloorPricesTest, PricesHalvesAndModes) {
    struct Case {
        // Id 21 is still known and free, while 22 already gives -1.
        int32_t id, whole, half;
    } const cases[] = {{0, 0, 0},   {1, 10, 5}, {2, 10, 5}, {3, 30, 15},  {4, 20, 10},   {5, 20, 10},
                       {8, 20, 10}, {9, 0, 0},  {21, 0, 0}, {22, -1, -1}, {255, -1, -1}, {-1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloorPrice(c.id), c.whole) << c.id;
        EXPECT_EQ(HalfFloorPrice(c.id), c.half) << c.id;
    }
    EXPECT_EQ(GetFloorModifierMode(false, false), kFloorModeLay);
    EXPECT_EQ(GetFloorModifierMode(false, true), kFloorModeRemove);
    EXPECT_EQ(GetFloorModifierMode(true, false), kFloorModeFillRoom);
    EXPECT_EQ(GetFloorModifierMode(true, true), kFloorModeClearRoom);
}

#include "framework/gfx/cJXPaletteW95.h"

#include <gtest/gtest.h>

namespace {

TEST(PaletteTest, EntriesExistFromCreateToDestroyAndIndicesAreChecked) {
    cJXPaletteW95 palette;
    const uint8_t red[3] = {255, 0, 0};
    EXPECT_FALSE(palette.SetEntry(0, red));
    uint8_t r = 1, g = 2, b = 3;
    EXPECT_FALSE(palette.GetEntry(0, &r, &g, &b));
    ASSERT_TRUE(palette.Create(16));
    EXPECT_EQ(cJXPaletteW95::BitsForCount(palette.GetCount()), 4);
    EXPECT_EQ(cJXPaletteW95::BitsForCount(256), 8);
    EXPECT_TRUE(palette.GetEntry(15, &r, &g, &b));
    EXPECT_EQ(r + g + b, 0);
    EXPECT_TRUE(palette.SetEntry(15, red));
    EXPECT_EQ(palette.GetEntries()[15].flags, 5);
    EXPECT_FALSE(palette.SetEntry(16, red));
    r = g = b = 7;
    EXPECT_FALSE(palette.GetEntry(16, &r, &g, &b));
    EXPECT_EQ(r, 7);
    EXPECT_TRUE(palette.GetEntry(15, &r, &g, &b));
    EXPECT_EQ(r, 255);
    // A second Create keeps the table; Destroy may run twice.
    EXPECT_TRUE(palette.Create(256));
    EXPECT_EQ(palette.GetCount(), 16u);
    EXPECT_TRUE(palette.Destroy());
    EXPECT_TRUE(palette.Destroy());
    EXPECT_FALSE(palette.IsCreated());
}

TEST(PaletteTest, FindNearestWeighsGreenMostAndTakesTheFirstOfEquals) {
    cJXPaletteW95 palette;
    ASSERT_TRUE(palette.Create(256));
    EXPECT_EQ(palette.FindNearest(10, 10, 10), 0u);  // all entries black: the first
    const uint8_t grey[3] = {100, 100, 100};
    palette.SetEntry(3, grey);
    palette.SetEntry(7, grey);
    EXPECT_EQ(palette.FindNearest(100, 100, 100), 3u);
    // Off by 10 in red (3·100) or by 10 in green (4·100) or blue (2·100): blue's miss is the nearest.
    const uint8_t offRed[3] = {210, 200, 200};
    const uint8_t offGreen[3] = {200, 210, 200};
    const uint8_t offBlue[3] = {200, 200, 210};
    palette.SetEntry(20, offGreen);
    palette.SetEntry(21, offRed);
    palette.SetEntry(22, offBlue);
    EXPECT_EQ(palette.FindNearest(200, 200, 200), 22u);
    palette.SetEntry(22, offGreen);
    EXPECT_EQ(palette.FindNearest(200, 200, 200), 21u);
}

}  // namespace

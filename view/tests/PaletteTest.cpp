// The palette's nearest-colour search.
#include <gtest/gtest.h>

#include "view/palette/Palette.h"

namespace {

TEST(Palette, NearestColourWeighsGreenMostAndCanSpareTheSystemColours) {
    PaletteEntry entries[Palette::kEntryCount];
    for (PaletteEntry& e : entries) {
        e = PaletteEntry{255, 255, 255, 0};
    }
    entries[5] = {10, 20, 30, 0};   // a system colour
    entries[20] = {10, 20, 31, 0};  // one off in blue
    entries[30] = {100, 0, 0, 0};
    entries[31] = {0, 60, 0, 0};
    entries[40] = {0, 0, 80, 0};
    entries[50] = {150, 160, 150, 0};  // ten off in green
    entries[51] = {160, 150, 150, 0};  // ten off in red: nearer, green counts double
    Palette palette;
    const struct {
        bool keepSystem;
        uint8_t r, g, b;
        uint8_t expected;
    } cases[] = {
        {false, 10, 20, 30, 5},                               // exact
        {true, 10, 20, 30, 20},                               // 0-9 are not considered
        {false, 80, 10, 10, 30},                              // red: 2·20² + 4·10² + 10² = 1300
        {false, 150, 150, 150, 51}, {false, 20, 50, 10, 31},  // green: 800 + 400 + 100; red: 12800 + 10000 + 100
        {false, 10, 10, 70, 40},                              // blue: 200 + 400 + 100
    };
    for (const auto& c : cases) {
        palette.SetFromRGBA(entries, c.keepSystem);
        EXPECT_EQ(palette.FindNearestColor(c.r, c.g, c.b), c.expected)
            << int{c.r} << "," << int{c.g} << "," << int{c.b};
    }
}

}  // namespace

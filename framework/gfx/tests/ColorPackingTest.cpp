/*
 * Compares the packing, splitting and converting of 16-bit pixels with results worked out from a
 * table of bit masks. LowBit, Width and Field read a mask's position, size and contents, and the
 * loops run through 65536 values for each of the four layouts. Expected numbers come from these
 * helpers and not from the tested functions, so a wrong shift shows as a mismatch. The last test
 * pins fixed values and the codes that are refused.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/gfx/JXColorPacking.h"
#include "framework/gfx/JXGraphicTypes.h"

namespace {

// Each layout written out as masks, independently of the code under test.
struct Layout {
    int32_t code;
    uint32_t mask[3];  // red, green, blue
};

const Layout kLayouts[] = {
    {kJXColor555, {0x7C00, 0x03E0, 0x001F}},
    {kJXColor655, {0xFC00, 0x03E0, 0x001F}},
    {kJXColor565, {0xF800, 0x07E0, 0x001F}},
    {kJXColor556, {0xF800, 0x07C0, 0x003F}},
};

// The mask must not be zero, or the loop would find no set bit and shift past the word. 0x07E0
// gives 5.
int LowBit(uint32_t mask) {
    int bit = 0;
    while (((mask >> bit) & 1) == 0) {
        ++bit;
    }
    return bit;
}

// Counts the unbroken run of ones from the lowest set bit: 0x07E0 moves down to 0x3F and gives 6.
int Width(uint32_t mask) {
    int width = 0;
    for (uint32_t m = mask >> LowBit(mask); (m & 1) != 0; m >>= 1) {
        ++width;
    }
    return width;
}

uint32_t Field(uint32_t pixel, uint32_t mask) {
    return (pixel & mask) >> LowBit(mask);
}

TEST(ColorPackingTest, SplitColorScalesEveryFieldOfEveryPixel) {
    for (const Layout& layout : kLayouts) {
        for (uint32_t pixel = 0; pixel < 65536; ++pixel) {
            uint8_t channel[3];
            ASSERT_TRUE(JXSplitColor(layout.code, pixel, &channel[0], &channel[1], &channel[2]));
            for (int i = 0; i < 3; ++i) {
                // 31 for five bits, 63 for six. A five-bit field of 16 becomes 16 * 255 / 31 =
                // 131, rounded down, and packing takes 131 >> 3 = 16 again.
                const uint32_t max = (1u << Width(layout.mask[i])) - 1;
                ASSERT_EQ(channel[i], Field(pixel, layout.mask[i]) * 255 / max)
                    << "code " << layout.code << " pixel " << pixel << " channel " << i;
            }
            // Packing the channels again gives the pixel back (bits outside the layout dropped).
            const uint32_t used = layout.mask[0] | layout.mask[1] | layout.mask[2];
            ASSERT_EQ(JXPackColor(layout.code, channel[0], channel[1], channel[2]), pixel & used);
        }
    }
}

TEST(ColorPackingTest, MakeColorKeepsTheHighBitsOfEachChannel) {
    for (const Layout& layout : kLayouts) {
        for (uint32_t value = 0; value < 65536; ++value) {
            const uint32_t red = value >> 8;
            const uint32_t green = value & 0xFF;
            // Red and green run through all their pairs. Blue follows from green alone, and as 37
            // is odd it still takes each value once for each red.
            const uint32_t blue = (value * 37 + 11) & 0xFF;
            const uint32_t channel[3] = {red, green, blue};
            uint32_t expected = 0;
            for (int i = 0; i < 3; ++i) {
                const int width = Width(layout.mask[i]);
                expected |= (channel[i] >> (8 - width)) << LowBit(layout.mask[i]);
            }
            ASSERT_EQ(JXPackColor(layout.code, red, green, blue), expected) << layout.code << " " << value;
        }
    }
}

TEST(ColorPackingTest, ConvertPixelMovesAndRescalesFields) {
    for (const Layout& from : kLayouts) {
        for (const Layout& to : kLayouts) {
            for (uint32_t pixel = 0; pixel < 65536; ++pixel) {
                uint32_t expected = pixel;
                // Equal codes leave the pixel whole, unused bits too: 0x8000 under kJXColor555
                // stays 0x8000. Between different codes such bits are lost.
                if (from.code != to.code) {
                    expected = 0;
                    for (int i = 0; i < 3; ++i) {
                        uint32_t value = Field(pixel, from.mask[i]);
                        const int fw = Width(from.mask[i]);
                        const int tw = Width(to.mask[i]);
                        // Fields are five or six bits wide, so a change of width is a single bit:
                        // 31 becomes 62, not 63, and 63 becomes 31.
                        value = fw < tw ? value * 2 : fw > tw ? value / 2 : value;
                        expected |= value << LowBit(to.mask[i]);
                    }
                }
                auto converted = static_cast<uint16_t>(pixel);
                ASSERT_TRUE(JXConvertPixel(&converted, from.code, to.code));
                ASSERT_EQ(converted, expected) << from.code << "->" << to.code << " " << pixel;
            }
        }
    }
}

TEST(ColorPackingTest, KnownValuesAndOtherCodes) {
    const uint16_t white[] = {0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(JXPackColor(kLayouts[i].code, 255, 255, 255), white[i]);
        uint8_t r = 0, g = 0, b = 0;
        EXPECT_TRUE(JXSplitColor(kLayouts[i].code, white[i], &r, &g, &b));
        EXPECT_EQ(r + g + b, 3 * 255);
    }
    uint16_t pixel = 0x7FFF;
    EXPECT_TRUE(JXConvertPixel(&pixel, kJXColor555, kJXColor565));
    // Red and blue keep 31 while green goes from 31 to 62: 0xF800 | 0x07C0 | 0x001F.
    EXPECT_EQ(pixel, 0xFFDF);
    for (int32_t code : {0, 2, 3, 4, 9}) {
        uint8_t r = 0;
        // An unknown code packs to 0, which is also black, so the result alone does not reveal the
        // refusal.
        EXPECT_EQ(JXPackColor(code, 255, 255, 255), 0);
        EXPECT_FALSE(JXSplitColor(code, 0xFFFF, &r, &r, &r));
        EXPECT_FALSE(JXConvertPixel(&pixel, code, kJXColor565));
        EXPECT_FALSE(JXConvertPixel(&pixel, kJXColor565, code));
    }
}

}  // namespace

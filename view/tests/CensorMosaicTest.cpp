// The censor mosaic: blocks of deep pixels take one jittered average colour; near pixels (nearer than the
// mosaic's depth or than the person's nearest shown pixel) and blocks without a deep pixel are left alone.
#include <gtest/gtest.h>

#include <vector>

#include "host/DepthValues.h"
#include "view/drawing/CensorMosaic.h"
#include "view/palette/ColorTables.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/tests/GameColors565.h"
#include "view/tests/SpriteFixtures.h"

namespace {

struct Buffers {
    static constexpr int kSide = 16;
    std::vector<uint16_t> colour = std::vector<uint16_t>(kSide * kSide, 0);
    std::vector<uint16_t> depth = std::vector<uint16_t>(kSide * kSide, kEmptyDepth);
    SpriteBlitTarget Target() {
        SpriteBlitTarget target;
        AimBlitTarget(target, colour.data(), depth.data(), kSide, kSide);
        return target;
    }
};

TEST(CensorMosaicTest, DeepPixelsOfABlockTakeTheirJitteredAverage) {
    GameColors565 colors;
    Buffers b;
    // Left block: half the pixels at (8, 0, 0) and half at (24, 0, 0) in 5-6-5; one pixel near.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            b.colour[y * 16 + x] = static_cast<uint16_t>((x < 4 ? 1 : 3) << 11);
    b.depth[0] = 500;
    // Right block: every pixel near the camera.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            b.depth[y * 16 + x] = 1000;
    b.colour[8] = 0x1234;
    int draws = 0;
    PixelateBox(b.Target(), JXRect{0, 0, 16, 8}, 0, [&draws] {
        ++draws;
        return 8u;  // no jitter
    });
    EXPECT_EQ(draws, 3);              // one block averaged, three channels
    EXPECT_EQ(b.colour[0], 1 << 11);  // the near pixel keeps its colour
    const uint16_t average = b.colour[1];
    EXPECT_EQ(average, 2 << 11);  // of 8 and 24: 16
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            EXPECT_EQ(b.colour[y * 16 + x], average);
    EXPECT_EQ(b.colour[8], 0x1234);  // a block with no deep pixel: no division, no change
    EXPECT_EQ(MosaicMargin(1), 4);
    EXPECT_EQ(MosaicMargin(3), 16);
}

// What stands nearer than the person's nearest shown pixel (a wall before part of them) hides the person:
// it keeps its colour and stays out of the average, the rest is pixelated as ever.
TEST(CensorMosaicTest, PixelsNearerThanThePersonKeepTheirColourAndStayOutOfTheAverage) {
    // One block, a depth per column.
    constexpr uint16_t kDepths[8] = {500, 1000, 1001, 2000, 2999, 3000, 5000, kEmptyDepth};
    struct Case {
        uint16_t nearest;
        int kept;  // how many columns, from the left, keep their colour
    };
    const Case cases[] = {{0, 2}, {1001, 2}, {2000, 3}, {3000, 5}, {kEmptyDepth, 7}};
    GameColors565 colors;
    constexpr uint16_t kKept = 0xFFFF;
    const uint16_t deep = ConvertRGBToPixel(0x808080);
    // Jitter -8 on each channel of the deep pixels' average: their colour alone.
    const uint32_t rgb = ConvertPixelToRGB(deep);
    const uint16_t pixelated = ConvertRGBToPixel(rgb - 0x080808);
    ASSERT_NE(pixelated, deep);
    for (const Case& c : cases) {
        Buffers b;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                b.depth[y * 16 + x] = kDepths[x];
                b.colour[y * 16 + x] = x < c.kept ? kKept : deep;
            }
        }
        PixelateBox(b.Target(), JXRect{0, 0, 8, 8}, c.nearest, [] { return 0u; });
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(b.colour[y * 16 + x], x < c.kept ? kKept : pixelated)
                    << "nearest " << c.nearest << " at " << x << "," << y;
    }
}

}  // namespace

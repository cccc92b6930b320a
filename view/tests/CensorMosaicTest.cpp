// The censor mosaic: blocks of deep pixels take one jittered average colour; near pixels and blocks
// without a deep pixel are left alone.
#include <gtest/gtest.h>

#include <vector>

#include "host/DepthValues.h"
#include "view/drawing/CensorMosaic.h"
#include "view/palette/ColorTables.h"
#include "view/sprites/SpriteBlitters.h"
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
    PixelateBox(b.Target(), JXRect{0, 0, 16, 8}, [&draws] {
        ++draws;
        return 8u;  // no jitter
    });
    EXPECT_EQ(draws, 3);              // one block averaged, three channels
    EXPECT_EQ(b.colour[0], 1 << 11);  // the near pixel keeps its colour
    const uint16_t average = b.colour[1];
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            EXPECT_EQ(b.colour[y * 16 + x], average);
    EXPECT_EQ(b.colour[8], 0x1234);  // a block with no deep pixel: no division, no change
    EXPECT_EQ(MosaicMargin(1), 4);
    EXPECT_EQ(MosaicMargin(3), 16);
}

}  // namespace

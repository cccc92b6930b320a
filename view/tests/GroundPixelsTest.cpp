// The ground renderers' pixels for many tiles at once (steep and folded corners, every zoom, clips cutting
// tiles on every side, blades on and off), held to the hashes of the column-by-column drawing they were
// first made with: a faster drawing must not change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/GouraudSwatch.h"
#include "view/tests/BlitTargetFixture.h"
#include "view/tests/GameColors565.h"

namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;

// A small generator of its own, so the cases never move with the game's.
class Sequence {
public:
    uint32_t Next(uint32_t bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % bound;
    }

private:
    uint32_t state_ = 12345;
};

uint64_t Hash(const std::vector<uint16_t>& pixels, uint64_t hash) {
    for (uint16_t pixel : pixels) {
        hash = (hash ^ (pixel & 0xFFu)) * 0x100000001B3ull;
        hash = (hash ^ (pixel >> 8)) * 0x100000001B3ull;
    }
    return hash;
}

// kBladesFewerShades: the coloured kind with blades and half its shades, whose cells are not 256 apart.
enum class Kind { kGouraud, kColour, kBlades, kBladesClipped, kBladesFewerShades };

// Corners of every shape: flat, gentle, steep toward each side, and folded (rows running out).
uint32_t Corners(Sequence& random) {
    const uint32_t spread = random.Next(4) == 0 ? 40 : random.Next(2) == 0 ? 12 : 3;
    uint32_t corners = 0;
    for (int32_t i = 0; i < 4; ++i)
        corners |= (20 + random.Next(spread)) << (8 * i);
    return corners;
}

uint64_t DrawCases(Kind kind) {
    GameColors565 colours;
    cRotatableWorld world(64);
    HouseViewer viewer;
    BlitTargetFixture target(kWidth, kHeight);
    // The ground's depth shows against any background.
    std::fill(target.depth.begin(), target.depth.end(), uint16_t{0x0101});
    Sequence random;
    for (int32_t x = 0; x < 64; ++x) {
        for (int32_t y = 0; y < 64; ++y)
            *world.Grass().Cell(x, y) = static_cast<uint8_t>(random.Next(256));
    }
    cGouraudSwatch plain;
    cColorSwatch grass;
    cGouraudSwatch& swatch = kind == Kind::kGouraud ? plain : grass;
    swatch.SetWorld(&world);
    swatch.fJitterEnvelope = 40;
    EXPECT_EQ(swatch.Init(), 1);
    grass.fEnableBladeGrass = kind == Kind::kColour ? 0 : 1;
    if (kind == Kind::kBladesFewerShades) {
        grass.fNumShades = 128;
        grass.Rebuild();
    }
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int32_t i = 0; i < 300; ++i) {
        const int32_t zoom = 1 + static_cast<int32_t>(random.Next(3));
        const uint32_t corners = Corners(random);
        const auto tileX = static_cast<int32_t>(random.Next(64));
        const auto tileY = static_cast<int32_t>(random.Next(64));
        const int32_t left = static_cast<int32_t>(random.Next(kWidth + 64)) - 96;
        const int32_t centreY = static_cast<int32_t>(random.Next(kHeight + 200)) - 40;
        const auto clipLeft = static_cast<int16_t>(random.Next(kWidth / 2));
        const auto clipTop = static_cast<int16_t>(random.Next(kHeight / 2));
        const auto clipRight = static_cast<int16_t>(clipLeft + 1 + static_cast<int32_t>(random.Next(kWidth)));
        const auto clipBottom = static_cast<int16_t>(clipTop + 1 + static_cast<int32_t>(random.Next(kHeight)));
        SpriteClipRect() = MacRect{clipTop, clipLeft, clipBottom, clipRight};
        ViewDrawContext context(viewer);
        context.zoom = zoom;
        swatch.PrepareTile(context, tileX, tileY, corners);
        if (kind == Kind::kBladesClipped)
            swatch.DrawTileClipped(left, centreY, corners, zoom);
        else
            swatch.DrawTile(left, centreY, corners, zoom);
        // Often enough that later tiles hide little.
        if (i % 10 == 9) {
            hash = Hash(target.colour, hash);
            hash = Hash(target.depth, hash);
        }
    }
    return hash;
}

// Both the wide rows (where the processor has them) and the baseline rows.
TEST(GroundPixelsTest, EveryTileShapeAndClipDrawsTheSamePixels) {
    struct Case {
        Kind kind;
        uint64_t hash;
    };
    for (const bool wide : {true, false}) {
        tile_cells::WideRowsAllowed() = wide;
        for (const Case& c :
             {Case{Kind::kGouraud, 8917306839103326757ull}, Case{Kind::kColour, 7746034478499048960ull},
              Case{Kind::kBlades, 10736736144134013018ull}, Case{Kind::kBladesClipped, 10736736144134013018ull},
              Case{Kind::kBladesFewerShades, 15634450678164844887ull}})
            EXPECT_EQ(DrawCases(c.kind), c.hash) << static_cast<int>(c.kind) << " wide " << wide;
    }
    tile_cells::WideRowsAllowed() = true;
}

// The faster paths (blades taking the places kept for their tile's shape, the wide rows where the processor
// has them) draw what blades placed anew on baseline rows draw: every zoom, flat, sloped, steep and folded
// tiles, and clips cutting the tile on each side.
TEST(GroundPixelsTest, EveryFasterPathDrawsWhatThePlainPathDraws) {
    GameColors565 colours;
    cRotatableWorld world(64);
    HouseViewer viewer;
    BlitTargetFixture target(kWidth, kHeight);
    for (int32_t x = 0; x < 64; ++x) {
        for (int32_t y = 0; y < 64; ++y)
            *world.Grass().Cell(x, y) = 100;
    }
    cColorSwatch grass;
    grass.SetWorld(&world);
    ASSERT_EQ(grass.Init(), 1);
    // Corner heights, left in byte 0, top, right, bottom.
    const uint32_t shapes[] = {0, 0x00010201u, 0x00000600u, 0x00060000u, 0x06000006u, 0x00050005u};
    constexpr int32_t kLeft = 96;
    constexpr int32_t kCentreY = 150;
    for (int32_t zoom = 1; zoom <= 3; ++zoom) {
        const auto width = static_cast<int16_t>(16 << zoom);
        const MacRect clips[] = {
            MacRect{0, 0, kHeight, kWidth},
            MacRect{0, kLeft + 6, kHeight, kWidth},
            MacRect{0, 0, kHeight, static_cast<int16_t>(kLeft + width - 6)},
            MacRect{kCentreY - 3, 0, kHeight, kWidth},
            MacRect{0, 0, kCentreY + 2, kWidth},
        };
        for (const uint32_t corners : shapes) {
            for (size_t clip = 0; clip < std::size(clips); ++clip) {
                // Bit 0: blade places kept; bit 1: wide rows allowed. Picture 0 is the plain path's.
                std::vector<uint16_t> pictures[4];
                for (int32_t path = 0; path < 4; ++path) {
                    std::fill(target.colour.begin(), target.colour.end(), BlitTargetFixture::kBackground);
                    std::fill(target.depth.begin(), target.depth.end(), uint16_t{0x0101});
                    SpriteClipRect() = clips[clip];
                    grass.SetBladeShapesKept((path & 1) != 0);
                    tile_cells::WideRowsAllowed() = (path & 2) != 0;
                    ViewDrawContext context(viewer);
                    context.zoom = zoom;
                    grass.PrepareTile(context, 30, 30, corners);
                    grass.DrawTile(kLeft, kCentreY, corners, zoom);
                    pictures[path] = target.colour;
                    pictures[path].insert(pictures[path].end(), target.depth.begin(), target.depth.end());
                }
                for (int32_t path = 1; path < 4; ++path)
                    EXPECT_TRUE(pictures[path] == pictures[0])
                        << "path " << path << " zoom " << zoom << " corners " << corners << " clip " << clip;
            }
        }
    }
    tile_cells::WideRowsAllowed() = true;
}

}  // namespace

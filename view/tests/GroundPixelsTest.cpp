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

// One tile drawn alone at (kLeft, kCentreY) over a cleared frame, its pictures' colours then depths. Bit 0 of
// `path`: blade places kept; bit 1: wide drawing allowed. Path 0 is the plain path.
constexpr int32_t kLeft = 96;
constexpr int32_t kCentreY = 150;
std::vector<uint16_t> TilePicture(cColorSwatch& grass, HouseViewer& viewer, BlitTargetFixture& target, int32_t path,
                                  int32_t zoom, uint32_t corners, const MacRect& clip, int32_t tileX, int32_t tileY) {
    std::fill(target.colour.begin(), target.colour.end(), BlitTargetFixture::kBackground);
    std::fill(target.depth.begin(), target.depth.end(), uint16_t{0x0101});
    SpriteClipRect() = clip;
    grass.SetBladeShapesKept((path & 1) != 0);
    tile_cells::WideRowsAllowed() = (path & 2) != 0;
    ViewDrawContext context(viewer);
    context.zoom = zoom;
    grass.PrepareTile(context, tileX, tileY, corners);
    grass.DrawTile(kLeft, kCentreY, corners, zoom);
    std::vector<uint16_t> picture = target.colour;
    picture.insert(picture.end(), target.depth.begin(), target.depth.end());
    return picture;
}

// Grass of 100 everywhere: the most blades a tile has.
struct DenseGrass {
    GameColors565 colours;
    cRotatableWorld world{64};
    HouseViewer viewer;
    BlitTargetFixture target{kWidth, kHeight};
    cColorSwatch grass;

    DenseGrass() {
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y)
                *world.Grass().Cell(x, y) = 100;
        }
        grass.SetWorld(&world);
    }
    ~DenseGrass() { tile_cells::WideRowsAllowed() = true; }
};

// The faster paths (blades taking the places kept for their tile's shape, the wide rows where the processor
// has them) draw what blades placed anew on baseline rows draw: every zoom, flat, sloped, steep and folded
// tiles, and clips cutting the tile on each side.
TEST(GroundPixelsTest, EveryFasterPathDrawsWhatThePlainPathDraws) {
    DenseGrass lot;
    ASSERT_EQ(lot.grass.Init(), 1);
    // Corner heights, left in byte 0, top, right, bottom.
    const uint32_t shapes[] = {0, 0x00010201u, 0x00000600u, 0x00060000u, 0x06000006u, 0x00050005u};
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
                const std::vector<uint16_t> plain =
                    TilePicture(lot.grass, lot.viewer, lot.target, 0, zoom, corners, clips[clip], 30, 30);
                for (int32_t path = 1; path < 4; ++path)
                    EXPECT_TRUE(TilePicture(lot.grass, lot.viewer, lot.target, path, zoom, corners, clips[clip], 30,
                                            30) == plain)
                        << "path " << path << " zoom " << zoom << " corners " << corners << " clip " << clip;
            }
        }
    }
}

// Whole tiles at the closest zoom draw their blades row by row, one tile's run of blade numbers picked from
// its shape's order: blades sharing a pixel still end as the one drawn last in the order of their numbers
// does, whether the tile's run wraps round the field or not, with the blades found one or eight at a time.
TEST(GroundPixelsTest, KeptBladesSharingPixelsEndAsTheOrderOfTheirNumbersLeavesThem) {
    DenseGrass lot;
    ASSERT_EQ(lot.grass.Init(), 1);
    const MacRect whole{0, 0, kHeight, kWidth};
    bool wrapped = false;
    bool unwrapped = false;
    for (const int32_t tile : {30, 31, 32, 33, 34, 35}) {
        for (const uint32_t corners : {0u, 0x00010201u, 0x00050005u}) {
            const std::vector<uint16_t> plain =
                TilePicture(lot.grass, lot.viewer, lot.target, 0, 3, corners, whole, tile, 60 - tile);
            const bool wraps = lot.grass.GetTileFirstBlade() + lot.grass.GetTileBlades() > lot.grass.GetBladeCount();
            wrapped = wrapped || wraps;
            unwrapped = unwrapped || !wraps;
            for (const int32_t path : {1, 3})
                EXPECT_TRUE(TilePicture(lot.grass, lot.viewer, lot.target, path, 3, corners, whole, tile, 60 - tile) ==
                            plain)
                    << "path " << path << " tile " << tile << " corners " << corners;
        }
    }
    EXPECT_TRUE(wrapped && unwrapped);
}

}  // namespace

// The ground renderers drawn into a small buffer: Gouraud shading from the vertex grid, the grass
// colour and blades, and the terrain's choice of renderer and tile rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/DepthValues.h"
#include "resfile/base/MathConstants.h"
#include "sim/house/Random.h"
#include "sim/tree/CommandCodes.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/GouraudSwatch.h"
#include "view/terrain/cTerrain.h"
#include "view/tests/BlitTargetFixture.h"

namespace {

// Draws ground tiles into a 160 x 120 buffer and compares pixels, shades and counts with values
// worked out by hand. Installing a pixel format comes first, because the swatches and the terrain
// build their colours from it; a world supplies heights, grass, floors and objects. A swatch is
// given its world and settings, then Init, then PrepareTile and DrawTile for each tile. Tests on
// cTerrain go through its commands and DrawTile instead. Between pictures the buffer is filled
// with a marker colour, so what was drawn shows as pixels that differ from it.
class Colours : public GameColors {
public:
    explicit Colours(int32_t format) : format_(format) { SetGameColors(this); }
    ~Colours() override { SetGameColors(nullptr); }
    Colours(const Colours&) = delete;
    Colours& operator=(const Colours&) = delete;
    int32_t GetPixelFormat() const override { return format_; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }

private:
    int32_t format_;
};

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;

// A buffer pair the renderers draw into, the whole buffer the clip.
class TerrainTest : public ::testing::Test {
protected:
    // 0x1234 marks an untouched pixel: the tests count a pixel as drawn when it holds something
    // else. Depth is reset along with colour, so that an earlier picture cannot hide parts of the
    // next one.
    void Clear() {
        std::fill(colour_.begin(), colour_.end(), 0x1234);
        std::fill(depth_.begin(), depth_.end(), kEmptyDepth);
    }

    // One tile through a renderer at a fixed place on the buffer.
    void Draw(cTerrainRenderer& renderer, int32_t x, int32_t y, uint32_t corners, int32_t zoom) {
        // x and y choose the world tile whose shades and grass are used; the place on the buffer
        // stays at column 8, row 60. PrepareTile comes first and gets the same corners and zoom as
        // the drawing.
        ViewDrawContext context(viewer_);
        context.zoom = zoom;
        renderer.PrepareTile(context, x, y, corners);
        renderer.DrawTile(8, 60, corners, zoom);
    }

    // Grass is a signed density kept in unsigned cells, so the value goes through int8_t first:
    // -51 is stored as 205. All 64 x 64 cells get the same value, which makes the result
    // independent of the tile chosen.
    void SetGrass(int32_t value) {
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y)
                *world_.Grass().Cell(x, y) = static_cast<uint8_t>(static_cast<int8_t>(value));
        }
    }

    // Declared first, so the pixel format is installed before the other members are built and is
    // taken away after they are gone.
    Colours colours_{kPixelFormat565};
    cRotatableWorld world_{64};
    HouseViewer viewer_;
    BlitTargetFixture target_{kWidth, kHeight};
    // References into target_, which therefore has to be declared above them.
    std::vector<uint16_t>& colour_ = target_.colour;
    std::vector<uint16_t>& depth_ = target_.depth;
};

// One byte for each corner's height; all four are 1, so the tile is level.
constexpr uint32_t kFlat = 0x01010101u;

TEST_F(TerrainTest, FlatLotLitFromAboveShadesEveryVertexAlikeAndDrawsOneEntry) {
    cGouraudSwatch swatch;
    swatch.SetWorld(&world_);
    swatch.fLightSourceLatitude = 0.0f;
    ASSERT_EQ(swatch.Init(), 1);
    const uint32_t cell = swatch.GetVertexCell(10, 10);
    // The low byte is the shade the drawing looks up below; on level ground the byte above it must
    // agree.
    EXPECT_EQ(cell & 0xFF, (cell >> 8) & 0xFF);
    for (int32_t x = kFirstTile; x <= kLastTile; ++x) {
        for (int32_t y = kFirstTile; y <= kLastTile; ++y)
            ASSERT_EQ(swatch.GetVertexCell(x, y), cell) << x << "," << y;
    }
    Draw(swatch, 10, 10, kFlat, 1);
    // A shade entry is a run of 4 pixels repeated across the row. The tile starts at column 8, so
    // column 13 must show entry[(13 - 8) & 3], which is entry[1].
    const uint16_t* entry = swatch.GetShadeEntry(static_cast<int32_t>(cell & 0xFF));
    int32_t drawn = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint16_t pixel = colour_[static_cast<size_t>(y * kWidth + x)];
            if (pixel == 0x1234)
                continue;
            ++drawn;
            ASSERT_EQ(pixel, entry[(x - 8) & 3]) << x << "," << y;
        }
    }
    // A flat tile at zoom 1 is a 32 x 16 diamond drawn in columns of 4.
    EXPECT_EQ(drawn, 2 * 4 * (2 + 6 + 10 + 14));
}

TEST_F(TerrainTest, VertexShadesIgnoreTheJitterSeedWithoutEnvelopeAndKeepTheSimulationSeed) {
    world_.RaiseHills();
    std::vector<uint32_t> first;
    // The swatches differ in nothing but the jitter seed, so a difference in their cells could
    // come from nowhere else.
    for (int32_t seed : {1, 265705, 99999}) {
        cGouraudSwatch swatch;
        swatch.SetWorld(&world_);
        swatch.fJitterRandSeed = seed;
        // Init may use random numbers of its own but has to leave the simulation's seed as it
        // found it, or building the view would change how the game plays on.
        SetRandomSeed(777);
        ASSERT_EQ(swatch.Init(), 1);
        EXPECT_EQ(GetRandomSeed(), 777u);
        std::vector<uint32_t> cells;
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y)
                cells.push_back(swatch.GetVertexCell(x, y));
        }
        // The first seed's cells become the reference; the real comparisons are those of the
        // second and third seed.
        if (first.empty())
            first = cells;
        EXPECT_EQ(cells, first) << seed;
    }
}

TEST_F(TerrainTest, GrassBladesAreTheSameForTheSameSeedAndTileTwice) {
    SetGrass(100);
    std::vector<uint16_t> pictures[2];
    // Each picture comes from a fresh swatch and is taken after drawing the tile twice, so blades
    // that depended on earlier calls would show as a difference.
    for (auto& picture : pictures) {
        cColorSwatch swatch;
        swatch.SetWorld(&world_);
        ASSERT_EQ(swatch.Init(), 1);
        Clear();
        Draw(swatch, 20, 20, kFlat, 3);
        EXPECT_EQ(swatch.GetTileBlades(), swatch.fMaxGrassBladesPerTile);
        Draw(swatch, 20, 20, kFlat, 3);
        picture = colour_;
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    // The blades change the picture against the same tile without them.
    cColorSwatch bare;
    bare.SetWorld(&world_);
    // Switched off before Init, with the world, tile and zoom unchanged, so the blades are what
    // sets the two pictures apart.
    bare.fEnableBladeGrass = 0;
    ASSERT_EQ(bare.Init(), 1);
    Clear();
    Draw(bare, 20, 20, kFlat, 3);
    EXPECT_NE(colour_, pictures[0]);
}

TEST_F(TerrainTest, BladeCountsFollowTheGrassDensity) {
    struct Case {
        int32_t grass;
        int32_t zoom;
        int32_t blades;
    };
    // With the default limit of 400 blades, grass 100 reaches the limit at zoom 3 and a quarter of
    // it at zoom 1. Sparse grass of -51 gets none even at the nearest zoom used here.
    for (const Case& c : {Case{100, 3, 400}, Case{100, 1, 100}, Case{-51, 3, 0}, Case{25, 2, 200}}) {
        SetGrass(c.grass);
        cColorSwatch swatch;
        swatch.SetWorld(&world_);
        ASSERT_EQ(swatch.Init(), 1);
        ViewDrawContext context(viewer_);
        context.zoom = c.zoom;
        // Preparing the tile already settles the blade count; nothing needs to be drawn.
        swatch.PrepareTile(context, 20, 20, kFlat);
        EXPECT_EQ(swatch.GetTileBlades(), c.blades) << c.grass << " zoom " << c.zoom;
    }
    cColorSwatch few;
    // The limit is set before Init. The blade list then holds 500 entries, five times the limit of
    // 100, and not just one tile's worth.
    few.fMaxGrassBladesPerTile = 100;
    few.SetWorld(&world_);
    ASSERT_EQ(few.Init(), 1);
    ViewDrawContext context(viewer_);
    context.zoom = 2;
    few.PrepareTile(context, 5, 5, kFlat);
    EXPECT_EQ(few.GetBlades().size(), 500u);
}

TEST_F(TerrainTest, VertexColourFollowsTheSurroundingGrass) {
    // The two ends of the grass range must reach the two ends of the colours: -128 gives index 0
    // and 127 gives index 31.
    for (const auto& [grass, expected] : {std::pair{-128, 0}, std::pair{127, 31}}) {
        SetGrass(grass);
        cColorSwatch swatch;
        swatch.SetWorld(&world_);
        // Blades could cover the single pixel that is compared below.
        swatch.fEnableBladeGrass = 0;
        ASSERT_EQ(swatch.Init(), 1);
        swatch.fLightSourceLatitude = 0.0f;
        // The latitude was changed after Init, so the shades have to be worked out again before
        // drawing.
        swatch.Rebuild();
        Clear();
        Draw(swatch, 20, 20, kFlat, 1);
        const uint32_t shade = swatch.GetVertexCell(20, 20) & 0xFF;
        // The first row of the left-most column (two rows): pattern row (top & 1) ^ (2 & 1).
        const int32_t top = 60 - (1 << 2);
        // Here top is 60 - 4 = 56, an even row, and 2 & 1 is 0, so pattern row 0 is expected. The
        // pixel at column 8 is the first of its group of 4, hence cell[0].
        const uint16_t* cell = swatch.GetCell(expected, static_cast<int32_t>(shade), top & 1);
        EXPECT_EQ(colour_[static_cast<size_t>(top * kWidth + 8)], cell[0]) << grass;
    }
}

TEST_F(TerrainTest, RendererChoiceAndTileRules) {
    cTerrain terrain(&world_);
    EXPECT_EQ(terrain.GetCurrentIndex(), cTerrain::kColorSwatch);
    for (int16_t code : {int16_t{150}, int16_t{153}}) {
        // A return of 1 means the command was taken, which need not mean a change: after both
        // codes the colour swatch is still the current renderer.
        EXPECT_EQ(terrain.DoCommand(code, 0), 1);
        EXPECT_EQ(terrain.GetCurrentIndex(), cTerrain::kColorSwatch) << code;
    }
    // The command just marks the terrain as out of date; Refresh does the rebuild and clears the
    // mark.
    EXPECT_EQ(terrain.DoCommand(kCmdWorldChanged, 0), 1);
    EXPECT_TRUE(terrain.IsRebuildPending());
    terrain.Refresh();
    EXPECT_FALSE(terrain.IsRebuildPending());
    // A code the terrain does not handle returns 0.
    EXPECT_EQ(terrain.DoCommand(1012, 0), 0);
    // The renderer's index is added to a base code, so one run of codes covers the choices.
    EXPECT_EQ(terrain.DoCommand(kCmdTerrainRenderer + cTerrain::kGouraudSwatch, 0), 1);
    EXPECT_EQ(terrain.GetCurrentIndex(), cTerrain::kGouraudSwatch);

    // A tile whose bottom corner lies 6 steps above its top corner is not drawn; 5 is.
    terrain.SetOverlayEnabled(false);
    // The top corner is the second-lowest byte (1) and the bottom corner the highest: 7 - 1 = 6 is
    // refused, 6 - 1 = 5 is drawn. The other two corners stand at 8 in both cases, 7 above the top
    // one, and do not decide it.
    for (const auto& [corners, drawn] : {std::pair{0x07080108u, false}, std::pair{0x06080108u, true}}) {
        Clear();
        ViewDrawContext context(viewer_);
        terrain.DrawTile(context, 20, 20, 40, 30, corners, 1);
        bool any = false;
        for (uint16_t pixel : colour_)
            any = any || pixel != 0x1234;
        EXPECT_EQ(any, drawn) << std::hex << corners;
    }
}

TEST_F(TerrainTest, FlatTilesOnlyAndTheGridOverBareTilesOnly) {
    cTerrain terrain(&world_);
    // Returns how many pixels one tile changed, starting from a cleared buffer each time so that
    // calls do not add up.
    auto drawn = [&](int32_t x, int32_t y, uint32_t corners) {
        Clear();
        ViewDrawContext context(viewer_);
        terrain.DrawTile(context, x, y, 60, 40, corners, 1);
        return std::count_if(colour_.begin(), colour_.end(), [](uint16_t p) { return p != 0x1234; });
    };
    // With flat tiles only, corners 6 apart are not drawn; 5 apart they are.
    EXPECT_EQ(terrain.DoCommand(kCmdToggleFlatTilesOnly, 0), 1);
    // The lowest byte is 7 against 1 elsewhere, a difference of 6. The grid overlay is still on,
    // so a count of 0 also shows that no dots are left behind for a refused tile.
    EXPECT_EQ(drawn(20, 20, 0x01010107u), 0);
    EXPECT_GT(drawn(20, 20, 0x01010106u), 0);
    // The command is a toggle: sending it again turns the rule off before the grid is tested.
    EXPECT_EQ(terrain.DoCommand(kCmdToggleFlatTilesOnly, 0), 1);
    // The grid's black dots lie on bare tiles only.
    ASSERT_TRUE(terrain.HasOverlay());
    ASSERT_TRUE(terrain.IsOverlayEnabled());
    *world_.Floors(1).Cell(21, 21) = 3;
    auto black = [&](int32_t x, int32_t y) {
        // Called for the picture it leaves in the buffer; its count is not used. Untouched pixels
        // hold 0x1234 and so are not taken for black.
        drawn(x, y, kFlat);
        return std::count(colour_.begin(), colour_.end(), uint16_t{0});
    };
    EXPECT_GT(black(20, 20), 0);
    EXPECT_EQ(black(21, 21), 0);
    // Terrain drawing off draws nothing.
    EXPECT_EQ(terrain.DoCommand(kCmdToggleTerrainDrawing, 0), 1);
    EXPECT_EQ(drawn(20, 20, kFlat), 0);
}

TEST(TerrainWithoutFormat, FallsBackToTheSparseGrid) {
    // Format 0 has to be in place before the terrain is built, since the constructor picks the
    // renderer. The fixture would install 565 instead, so this test does without it.
    Colours none(0);
    cTerrain terrain;
    EXPECT_EQ(terrain.GetCurrentIndex(), 2);
}

}  // namespace

namespace {

TEST_F(TerrainTest, SpriteGrassKindsAndIds) {
    struct Case {
        int32_t grass;
        int32_t kind;
    };
    // The values stand in pairs on both sides of each limit: kind 1 starts at -97, kind 2 at -49,
    // kind 3 at 15 and kind 4 at 47.
    for (const Case& c :
         {Case{-98, 0}, Case{-97, 1}, Case{-50, 1}, Case{-49, 2}, Case{14, 2}, Case{15, 3}, Case{46, 3}, Case{47, 4}}) {
        SetGrass(c.grass);
        cColorSwatch swatch;
        swatch.SetWorld(&world_);
        swatch.fEnableSpriteGrass = 1;
        ASSERT_EQ(swatch.Init(), 1);
        int32_t withSprite = 0;
        for (int32_t x = kFirstTile; x <= kLastTile; ++x) {
            ViewDrawContext context(viewer_);
            swatch.PrepareTile(context, x, 7, kFlat);
            // The kind follows from the grass alone and is the same along the row, even on tiles
            // whose id is 0, meaning no sprite was placed.
            ASSERT_EQ(swatch.GetTileSpriteKind(), c.kind) << c.grass;
            const int32_t id = swatch.GetTileSpriteId();
            if (id == 0)
                continue;
            ++withSprite;
            EXPECT_TRUE((id >= 100 && id <= 104) || (id >= 200 && id <= 204)) << id;
        }
        // The densest grass has a sprite on every tile.
        if (c.kind == 4) {
            EXPECT_EQ(withSprite, kLastTile - kFirstTile + 1);
        } else if (c.kind == 0) {
            EXPECT_EQ(withSprite, 0);
        }
    }
    // A tile with an object gets none.
    SetGrass(100);
    *world_.Objects(1).Cell(9, 9) = 5;
    cColorSwatch swatch;
    swatch.SetWorld(&world_);
    swatch.fEnableSpriteGrass = 1;
    ASSERT_EQ(swatch.Init(), 1);
    ViewDrawContext context(viewer_);
    swatch.PrepareTile(context, 9, 9, kFlat);
    EXPECT_EQ(swatch.GetTileSpriteKind(), 0);
}

}  // namespace

namespace {

TEST(SwatchParameters, StepsHoldTheirBounds) {
    Colours colours(kPixelFormat565);
    cColorSwatch swatch;
    ASSERT_EQ(swatch.Init(), 1);
    // One step adds 0.1 and wraps at a full turn: 6.3 - 6.2832 leaves 0.0168.
    swatch.fLightSourceLatitude = 6.2f;
    swatch.StepLatitude();
    EXPECT_NEAR(swatch.fLightSourceLatitude, 0.0168f, 1e-3f);
    // Unlike the latitude, the ramp starts again at exactly 0 when it passes its end and carries
    // nothing over.
    swatch.fRampPosition = 1.98f;
    swatch.StepRampPosition();
    EXPECT_EQ(swatch.fRampPosition, 0.0f);
    swatch.fNumColors = 2;
    swatch.StepNumColors(-1);
    EXPECT_EQ(swatch.fNumColors, 2);
    // The count doubles from 32 to 256 and starts over; a value outside that series, such as 100,
    // goes to 32.
    for (const auto& [from, to] :
         {std::pair{32, 64}, std::pair{64, 128}, std::pair{128, 256}, std::pair{256, 32}, std::pair{100, 32}}) {
        swatch.fNumShades = from;
        swatch.CycleNumShades();
        EXPECT_EQ(swatch.fNumShades, to) << from;
    }
    // Latitudes are fractions of pi. Part 3 shares the value of part 1, and 7, beyond the four
    // parts, gets that of part 2.
    for (const auto& [part, latitude] :
         {std::pair{0, 0.1f}, std::pair{1, 0.2f}, std::pair{2, 0.3f}, std::pair{3, 0.2f}, std::pair{7, 0.3f}}) {
        swatch.SetLatitudeForDayPart(part);
        EXPECT_FLOAT_EQ(swatch.fLightSourceLatitude, latitude * kPiFloat) << part;
    }
    swatch.fDitherOffsets[1] = 0;
    swatch.StepDitherOffset1(-1);
    EXPECT_EQ(swatch.fDitherOffsets[1], 0);
    EXPECT_EQ(swatch.fMinColorIndex, 0);
}

TEST(SwatchParameters, TheParameterFileIsTheSameTwiceAndTheColourTableHasItsSize) {
    Colours colours(kPixelFormat565);
    cColorSwatch swatch;
    ASSERT_EQ(swatch.Init(), 1);
    const std::filesystem::path saved = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tovis-swatch-params";
    std::filesystem::create_directories(folder);
    // The files are written under plain names in the working directory, so the test moves to a
    // folder of its own first.
    std::filesystem::current_path(folder);
    auto read = [] {
        std::ifstream in("AdvSwatchParams.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(swatch.WriteParams(), 1);
    const std::string first = read();
    ASSERT_EQ(swatch.WriteParams(), 1);
    // Equal contents also show that the second write replaced the file and did not append to it.
    EXPECT_EQ(read(), first);
    // rfind with position 0 can match at the start alone, so this checks how the file begins.
    EXPECT_EQ(first.rfind("fDitherOffsets[0] = 0;\nfDitherOffsets[1] = 8;\n", 0), 0u);
    EXPECT_NE(first.find("fLightGreen = RGB_MAKE(152, 227, 54);\n"), std::string::npos);
    EXPECT_NE(first.find("fEnableSpriteGrass = false;\n"), std::string::npos);
    swatch.WriteColorTable();
    EXPECT_EQ(std::filesystem::file_size("AdvSwatchColorTable"), 196608u);
    // Moved back before the folder is deleted, as some systems refuse to remove the current
    // directory.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(folder);
}

}  // namespace

// The 8-bit ground renderers over a swatch picture of the object file: the pattern table read from the
// picture, refused pictures, the ground type held inside the swatch's rows, the flat swatch's one shade
// per tile, the smooth swatch's corner shades and its columns in palette bytes or game colours, and the
// terrain starting with them in an 8-bit game.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/DepthValues.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/toolbox/MacPicture.h"
#include "resfile/toolbox/PictEncoder.h"
#include "resfile/toolbox/ToolboxPalette.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/SlopeShadeTable.h"
#include "view/terrain/Swatch.h"
#include "view/terrain/cTerrain.h"
#include "view/tests/BlitTargetFixture.h"
#include "view/tests/SpriteFixtures.h"

namespace {

// Palette index i is the colour (i, 0, 0): a picture's colours come back as their red value.
class RedPalette : public ToolboxPalette {
public:
    ToolboxColor GetColor(int32_t index) const override { return ToolboxColor{static_cast<uint8_t>(index), 0, 0}; }
    uint8_t FindNearestColor(uint8_t red, uint8_t, uint8_t) const override { return red; }
};

// The game's colours: a pixel format, and a palette of distinct colours for the 16-bit tables.
class Colours : public GameColors {
public:
    explicit Colours(int32_t format) : format_(format) {
        SetGameColors(this);
        std::array<PaletteEntry, Palette::kEntryCount> entries{};
        for (int32_t i = 0; i < Palette::kEntryCount; ++i)
            entries[static_cast<size_t>(i)] =
                PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
        palette_.SetFromRGBA(entries.data(), true);
        palette_.BuildColorTables();
    }
    ~Colours() override { SetGameColors(nullptr); }
    Colours(const Colours&) = delete;
    Colours& operator=(const Colours&) = delete;
    int32_t GetPixelFormat() const override { return format_; }
    PalWrap* GetDefaultPalette() const override { return &palette_; }

private:
    int32_t format_;
    mutable PalWrap palette_;
};

// The palette index of pixel i of the pattern of ground type r, shade k, row parity p.
uint8_t PatternIndex(int32_t r, int32_t k, int32_t p, int32_t i) {
    return static_cast<uint8_t>((r * 54 + k * 2 + p + i * 61) % 256);
}

std::vector<uint8_t> SwatchPicture(int32_t rows, int32_t shades) {
    std::vector<PictColor> colors;
    for (int32_t i = 0; i < 256; ++i)
        colors.push_back(PictColor{static_cast<uint16_t>(i * 0x101), 0, 0});
    const int32_t width = rows * 4;
    const int32_t height = shades * 2;
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(PatternIndex(x / 4, y / 2, y % 2, x % 4));
    }
    return EncodePict8(width, height, colors, pixels);
}

// The picture with its frame turned inside out: top and left 32767, bottom and right -2.
std::vector<uint8_t> InvertedFrame(std::vector<uint8_t> picture) {
    const uint8_t frame[8] = {0x7F, 0xFF, 0x7F, 0xFF, 0xFF, 0xFE, 0xFF, 0xFE};
    std::copy(frame, frame + 8, picture.begin() + 2);
    return picture;
}

// 'LGHT' 128: indexes from -2, five of them, shade 3 + i + j (i, j from the smallest).
std::vector<uint8_t> SlopeShades() {
    std::vector<uint8_t> bytes = {0, 0, static_cast<uint8_t>(-2), 5};
    for (int32_t i = 0; i < 5; ++i) {
        for (int32_t j = 0; j < 5; ++j)
            bytes.push_back(static_cast<uint8_t>(3 + i + j));
    }
    return bytes;
}

int32_t Shade(int32_t i, int32_t j) {
    return 3 + std::clamp(i, -2, 1) + 2 + std::clamp(j, -2, 1) + 2;
}

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;

class SwatchTest : public ::testing::Test {
protected:
    SwatchTest() { SetGamePalette(&palette_); }
    ~SwatchTest() override {
        if (file_ != nullptr)
            (void)file_->Close();
        SetGamePalette(nullptr);
    }
    // The object file with the resources given.
    iResFile* ObjectFile(const std::vector<Resource>& resources) {
        const std::string path = WriteFile(folder_, "objects" + std::to_string(++files_) + ".iff", resources);
        uint8_t pathText[256];
        CopyCStrToPStr255(path.c_str(), pathText);
        file_ = std::make_unique<IFFResFile>();
        EXPECT_EQ(file_->OpenPath(pathText), 0);
        return file_.get();
    }
    iResFile* FullObjectFile() {
        return ObjectFile({{kPictureResType, 146, SwatchPicture(5, 27), false},
                           {kPictureResType, 148, SwatchPicture(8, 27), false},
                           {SlopeShadeTable::kResType, 128, SlopeShades(), false}});
    }
    void Prepare(cTerrainRenderer& renderer, int32_t x, int32_t y, uint32_t corners) {
        ViewDrawContext context(viewer_);
        renderer.PrepareTile(context, x, y, corners);
    }

    RedPalette palette_;
    TempFolder folder_;
    std::unique_ptr<IFFResFile> file_;
    int files_ = 0;
    cRotatableWorld world_{64};
    HouseViewer viewer_;
    BlitTargetFixture target_{kWidth, kHeight};
    std::vector<uint16_t>& colour_ = target_.colour;
    std::vector<uint16_t>& depth_ = target_.depth;
};

TEST_F(SwatchTest, ThePatternsAreThePicturesFourPixelRowsByGroundTypeShadeAndRowParity) {
    iResFile* file = FullObjectFile();
    SlopeShadeTable shades;
    ASSERT_TRUE(shades.Load(file));
    cSwatch flat(file, &shades);
    cSmoothSwatch smooth(file, &shades);
    ASSERT_EQ(flat.Init(), 1);
    ASSERT_EQ(smooth.Init(), 1);
    for (const auto& [swatch, rows] : {std::pair<cSwatch*, int32_t>{&flat, 8}, {&smooth, 5}}) {
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t k = 0; k < 27; ++k) {
                for (int32_t p = 0; p < 2; ++p) {
                    const std::array<uint8_t, 4>& pattern = swatch->GetPattern(r, k, p);
                    for (int32_t i = 0; i < 4; ++i)
                        ASSERT_EQ(pattern[static_cast<size_t>(i)], PatternIndex(r, k, p, i))
                            << r << " " << k << " " << p;
                }
            }
        }
    }
}

TEST_F(SwatchTest, ASwatchWithoutItsPictureOrWithOneTooSmallIsNotUsable) {
    struct Case {
        const char* what;
        std::vector<Resource> resources;
        bool flat;
        bool smooth;
    };
    const Case cases[] = {
        {"no pictures", {}, false, false},
        {"only the flat swatch", {{kPictureResType, 148, SwatchPicture(8, 27), false}}, true, false},
        {"only the smooth swatch", {{kPictureResType, 146, SwatchPicture(5, 27), false}}, false, true},
        {"too few ground types", {{kPictureResType, 148, SwatchPicture(6, 27), false}}, false, false},
        {"too few shades", {{kPictureResType, 146, SwatchPicture(5, 20), false}}, false, false},
        {"a picture that is no picture", {{kPictureResType, 146, {0, 1, 2, 3}, false}}, false, false},
        {"an inverted frame", {{kPictureResType, 148, InvertedFrame(SwatchPicture(8, 27)), false}}, false, false},
    };
    for (const Case& c : cases) {
        iResFile* file = ObjectFile(c.resources);
        cSwatch flat(file, nullptr);
        cSmoothSwatch smooth(file, nullptr);
        EXPECT_EQ(flat.Init() != 0, c.flat) << c.what;
        EXPECT_EQ(smooth.Init() != 0, c.smooth) << c.what;
        (void)file_->Close();
        file_.reset();
    }
    cSwatch none(nullptr, nullptr);
    EXPECT_EQ(none.Init(), 0);
}

// The world's ground byte chooses the swatch row; a type past the swatch's rows takes its last row.
TEST_F(SwatchTest, TheGroundTypeIsHeldInsideTheSwatchsRows) {
    iResFile* file = FullObjectFile();
    cSwatch flat(file, nullptr);
    cSmoothSwatch smooth(file, nullptr);
    ASSERT_EQ(flat.Init(), 1);
    ASSERT_EQ(smooth.Init(), 1);
    flat.SetWorld(&world_);
    smooth.SetWorld(&world_);
    struct Case {
        uint8_t ground;
        int32_t flatRow;
        int32_t smoothRow;
    };
    const Case cases[] = {{0, 0, 0}, {3, 3, 3}, {4, 4, 4}, {5, 5, 4}, {7, 7, 4}, {8, 7, 4}, {200, 7, 4}, {255, 7, 4}};
    for (const Case& c : cases) {
        *world_.Ground().Cell(20, 21) = c.ground;
        Prepare(flat, 20, 21, 0);
        Prepare(smooth, 20, 21, 0);
        EXPECT_EQ(flat.GetTileRow(), c.flatRow) << int(c.ground);
        EXPECT_EQ(smooth.GetTileRow(), c.smoothRow) << int(c.ground);
        // The tile draws from that row: nothing is read past the table.
        flat.DrawTile(40, 60, 0, 1);
        smooth.DrawTile(40, 60, 0, 1);
    }
}

TEST_F(SwatchTest, TheFlatSwatchShadesATileByTheMeanOfItsFourSlopes) {
    iResFile* file = FullObjectFile();
    SlopeShadeTable shades;
    ASSERT_TRUE(shades.Load(file));
    cSwatch flat(file, &shades);
    ASSERT_EQ(flat.Init(), 1);
    const uint32_t cases[] = {0x00000000u, 0x01010101u, 0x00010000u, 0x02000100u, 0x00000300u, 0x04030201u};
    for (const uint32_t corners : cases) {
        const int32_t c0 = Corner(corners, 0), c1 = Corner(corners, 1), c2 = Corner(corners, 2),
                      c3 = Corner(corners, 3);
        const int32_t expected =
            (Shade(c1 - c0, c1 - c2) + Shade(c2 - c3, c0 - c3) + Shade(c1 - c0, c0 - c3) + Shade(c2 - c3, c1 - c2)) / 4;
        Prepare(flat, 20, 20, corners);
        EXPECT_EQ(flat.GetTileShade(), expected) << std::hex << corners;
    }
}

// The slope shades come from the object file too: shades past the swatch's end draw its last one.
TEST_F(SwatchTest, ShadesPastTheSwatchDrawItsLastShade) {
    std::vector<uint8_t> bright = {0, 0, static_cast<uint8_t>(-2), 5};
    bright.resize(4 + 25, 250);
    iResFile* file = ObjectFile({{kPictureResType, 146, SwatchPicture(5, 27), false},
                                 {kPictureResType, 148, SwatchPicture(8, 27), false},
                                 {SlopeShadeTable::kResType, 128, bright, false}});
    SlopeShadeTable shades;
    ASSERT_TRUE(shades.Load(file));
    Colours colours(0);
    cSwatch flat(file, &shades);
    cSmoothSwatch smooth(file, &shades);
    ASSERT_EQ(flat.Init(), 1);
    ASSERT_EQ(smooth.Init(), 1);
    for (cSwatch* swatch : {static_cast<cSwatch*>(&flat), static_cast<cSwatch*>(&smooth)}) {
        std::fill(colour_.begin(), colour_.end(), 0x1234);
        Prepare(*swatch, 20, 20, 0);
        swatch->DrawTile(8, 60, 0, 1);
        const auto* bytes = reinterpret_cast<const uint8_t*>(colour_.data()) + 58 * kWidth * 2;
        EXPECT_EQ(bytes[24], PatternIndex(0, 26, 0, 0));
    }
}

// On flat ground every corner has the shade of a flat slope; a 16-bit game draws the patterns of that
// shade through the palette's colours, an 8-bit one writes their palette bytes.
TEST_F(SwatchTest, TheSmoothSwatchDrawsItsPatternsByRowParity) {
    iResFile* file = FullObjectFile();
    SlopeShadeTable shades;
    ASSERT_TRUE(shades.Load(file));
    world_.Ground().Cell(20, 20)[0] = 2;
    const int32_t flat = Shade(0, 0);
    for (const int32_t format : {2, 0}) {
        Colours colours(format);
        cSmoothSwatch smooth(file, &shades);
        smooth.SetWorld(&world_);
        ASSERT_EQ(smooth.Init(), 1);
        EXPECT_EQ(smooth.GetVertexCell(20, 20), static_cast<uint32_t>(flat) * 0x01010101u);
        std::fill(colour_.begin(), colour_.end(), 0x1234);
        Prepare(smooth, 20, 20, 0);
        smooth.DrawTile(8, 60, 0, 1);
        const uint16_t* plain = colours.GetDefaultPalette()->GetPlainTable();
        // The middle of the tile: rows 58 and 59 of the column at x 24.
        for (const int32_t y : {58, 59}) {
            for (int32_t i = 0; i < 4; ++i) {
                const uint8_t index = PatternIndex(2, flat, y & 1, i);
                if (format != 0) {
                    EXPECT_EQ(colour_[static_cast<size_t>(y * kWidth + 24 + i)], plain[index]) << y << " " << i;
                } else {
                    const auto* bytes = reinterpret_cast<const uint8_t*>(colour_.data()) + y * kWidth * 2;
                    EXPECT_EQ(bytes[24 + i], index) << y << " " << i;
                }
            }
        }
        // No depth is written.
        EXPECT_EQ(std::count(depth_.begin(), depth_.end(), kEmptyDepth), kWidth * kHeight);
    }
}

// In an 8-bit game the shaded 16-bit renderers cannot start: the terrain takes the smooth swatch when its
// picture loads, else the flat one, else the sparse grid.
TEST_F(SwatchTest, AnEightBitGameStartsWithTheFirstSwatchThatLoads) {
    Colours colours(0);
    struct Case {
        const char* what;
        std::vector<Resource> resources;
        int32_t renderer;
    };
    const Case cases[] = {
        {"both",
         {{kPictureResType, 146, SwatchPicture(5, 27), false}, {kPictureResType, 148, SwatchPicture(8, 27), false}},
         0},
        {"flat only", {{kPictureResType, 148, SwatchPicture(8, 27), false}}, 1},
        {"none", {}, 2},
    };
    for (const Case& c : cases) {
        cTerrain terrain(&world_, ObjectFile(c.resources));
        EXPECT_EQ(terrain.GetCurrentIndex(), c.renderer) << c.what;
        (void)file_->Close();
        file_.reset();
    }
}

}  // namespace

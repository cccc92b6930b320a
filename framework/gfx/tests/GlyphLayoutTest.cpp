// Where a rasterised font's glyphs go, for every size a caller may ask for: each image fits the
// largest surface and holds every glyph; a font no surface can hold is refused, saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/gfx/JXGlyphLayout.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "host/Gdi.h"

namespace {

constexpr int32_t kLargest = static_cast<int32_t>(host::kLargestSurfaceSide);

// The widths GDI gives the 256 characters of face 1 at 100 pixels.
const std::vector<int>& WidthsAt100() {
    static const std::vector<int> widths = [] {
        std::vector<int> w(kJXFontGlyphCount);
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font =
            CreateFontA(100, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DRAFT_QUALITY, 0, "Comic Sans MS");
        HGDIOBJ old = SelectObject(dc, font);
        GetCharWidthA(dc, 0, kJXFontGlyphCount - 1, w.data());
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return w;
    }();
    return widths;
}

// The plan for these widths, with every glyph laid out inside it: none reaches the right edge or
// passes the bottom, and the rows follow each other down the image.
void ExpectPlanHoldsEveryGlyph(const std::vector<int>& widths, int32_t cellHeight, const std::string& what) {
    JXGlyphImageSize size;
    ASSERT_TRUE(PlanGlyphImage(widths, cellHeight, &size)) << what;
    ASSERT_LE(size.width, kLargest) << what;
    ASSERT_LE(size.height, kLargest) << what;
    std::vector<JXGlyph> table(widths.size());
    LayOutGlyphs(widths, cellHeight, size.width, table.data());
    for (size_t c = 0; c < table.size(); ++c) {
        const JXGlyph& g = table[c];
        ASSERT_GE(g.left, 0) << what << " character " << c;
        ASSERT_LT(g.right, size.width) << what << " character " << c;
        ASSERT_EQ(g.right - g.left, widths[c]) << what << " character " << c;
        ASSERT_EQ(g.bottom - g.top, cellHeight + 1) << what << " character " << c;
        ASSERT_LE(g.bottom, size.height) << what << " character " << c;
    }
}

TEST(GlyphLayoutTest, EverySizeFromOneTo600GetsAnImageHoldingItsGlyphs) {
    // Face 1's widths scaled to each size, plain and with the drop shadow's extra column; the cell is
    // as high as the size, as GDI makes it. Sizes from about 200 used to need an image taller than
    // any surface, and 442, whose widest glyph fills a row of 512, divided by zero.
    for (int32_t size = 1; size <= 600; ++size) {
        for (const int extra : {0, 1}) {
            std::vector<int> widths;
            for (const int w : WidthsAt100())
                widths.push_back((w * size + 50) / 100 + extra);
            ExpectPlanHoldsEveryGlyph(widths, size, "size " + std::to_string(size) + " extra " + std::to_string(extra));
        }
    }
}

TEST(GlyphLayoutTest, EdgesOfTheLayoutAsTheCaseTableSays) {
    struct Case {
        const char* what;
        int widest;     // character 'W'
        int others;     // every other character
        int32_t cell;   // cell height
        int32_t width;  // the image's, 0 when only the fit is checked
        int32_t height;
    };
    const Case cases[] = {
        {"a total of 377 is at most 500 less the widest: one row", 122, 1, 10, 377 + 4, 11},
        {"a total of 378 is past it: rows of 512", 123, 1, 10, 512, 11 * (378 / (510 - 123) + 1)},
        {"an ordinary font keeps 512", 19, 8, 16, 512, 17 * (2059 / (510 - 19) + 1)},
        {"widest 509 leaves one pixel of room", 509, 230, 442, 0, 0},
        {"widest 510 fills the row", 510, 230, 442, 0, 0},
        {"widest 511", 511, 230, 442, 0, 0},
        {"widest wider than 512", 900, 230, 442, 0, 0},
        {"the host's tallest cell, every glyph wide", 700, 700, 1024, 0, 0},
        {"no glyph has width", 0, 0, 20, 4, 21},
    };
    for (const Case& c : cases) {
        std::vector<int> widths(kJXFontGlyphCount, c.others);
        widths['W'] = c.widest;
        ExpectPlanHoldsEveryGlyph(widths, c.cell, c.what);
        JXGlyphImageSize size;
        PlanGlyphImage(widths, c.cell, &size);
        if (c.width != 0) {
            EXPECT_EQ(size.width, c.width) << c.what;
            EXPECT_EQ(size.height, c.height) << c.what;
        }
    }
}

TEST(GlyphLayoutTest, GlyphsNoSurfaceCanHoldAreRefused) {
    JXGlyphImageSize size;
    EXPECT_FALSE(PlanGlyphImage(std::vector<int>(kJXFontGlyphCount, 10), kLargest, &size));  // rows too tall
    EXPECT_FALSE(PlanGlyphImage(std::vector<int>(kJXFontGlyphCount, 10), -1, &size));
    EXPECT_FALSE(PlanGlyphImage(std::vector<int>(kJXFontGlyphCount, kLargest), 10, &size));  // no room in a row
    EXPECT_FALSE(PlanGlyphImage(std::vector<int>(kJXFontGlyphCount, 4000), 2000, &size));    // too many rows
}

class GlyphRasterTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        debug.Init();
        frameWork.debugStream = &debug;
    }

    cJXDebugStreamW95 debug;
    FrameWorkDouble frameWork;
};

TEST_F(GlyphRasterTest, AFontOf200PixelsGetsEveryGlyphInsideItsImage) {
    cJXFont font(1, 200, 0, 0x07E0);
    ASSERT_TRUE(font.Create());
    cIJXBuffer* image = font.GetGlyphImage();
    EXPECT_LE(image->GetHeight(), kLargest);
    int32_t ink = 0;
    ASSERT_TRUE(image->LockColor(kJXLockPixels));
    for (int c = 0; c < kJXFontGlyphCount; ++c) {
        const JXGlyph& g = font.GetGlyphTable()[c];
        ASSERT_LT(g.right, image->GetWidth()) << c;
        ASSERT_LE(g.bottom, image->GetHeight()) << c;
        if (c == 'W') {
            for (int32_t x = g.left; x < g.right; ++x)
                ink += image->GetPixel(x, g.top + 100) == 0x07E0;
        }
    }
    image->UnlockColor(kJXLockPixels);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(debug.GetText(), "");
}

TEST_F(GlyphRasterTest, AFontWhoseImageTheDisplayRefusesSaysWhyInTheDebugStream) {
    // Face 1 at 442 pixels has a glyph exactly as wide as a row of 512 fills; on a display that makes
    // nothing wider than 512 pixels its glyphs have no image.
    host::headless::SetMaxSurfaceWidth(512);
    cJXFont font(1, 442, 0, 0);
    EXPECT_FALSE(font.Create());
    EXPECT_EQ(font.GetGlyphImage(), nullptr);
    EXPECT_NE(debug.GetText().find("font face 1 size 442 style 0 refused: no glyph image of 2560 x 12847 pixels "
                                   "could be made"),
              std::string::npos)
        << debug.GetText();
}

}  // namespace

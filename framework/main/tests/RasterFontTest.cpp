/*
 * Checks the raster fonts in three ways: against a stored character picture, against glyphs drawn
 * directly through GDI, and by deriving the drop shadow from a plain font's pixels. The remaining
 * tests cover the font cache's reference counts, the face name table and the choice of face for a
 * name. The fixture owns a framework object and points into its font system, so fonts have to be
 * given back before the framework goes. Fonts obtained through the fixture's helper are returned
 * automatically, while a test that asks the font system directly has to balance its own
 * references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXFontSys.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Gdi.h"

namespace {

// Fonts rasterised from the DejaVu faces, made through the font system of a framework object.
class RasterFontTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        gFrameWork = CreateFrameWork();
        ASSERT_NE(gFrameWork, nullptr);
        // Points into the framework object and is valid only until DeleteFrameWork.
        fonts = &gFrameWork->GetFontSystemObject();
        fonts->Init();
    }
    void TearDown() override {
        // One release per recorded Get, made while the font system still exists, because the next
        // step deletes the framework that holds it.
        for (cJXFont* font : held)
            fonts->ReleaseFont(font);
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        GfxTest::TearDown();
    }

    cJXFont* Get(int32_t face, int32_t size, uint32_t style, uint32_t color) {
        cJXFont* font = fonts->GetFont(face, size, style, color);
        // Recorded once per successful call and not once per distinct font: two calls with equal
        // arguments take two references to one font, and both have to be returned.
        if (font != nullptr)
            held.push_back(font);
        return font;
    }

    // The text drawn on white paper, as rows of '#' (ink) and '.'.
    static std::vector<std::string> Render(cJXFont* font, const char* text, int32_t width) {
        // The paper is exactly one text line high, so the number of rows returned equals
        // GetLineHeight().
        auto paper = Make(width, font->GetLineHeight());
        const uint16_t white = paper->MakeColor(255, 255, 255);
        paper->FillAllUnclipped(white);
        EXPECT_TRUE(font->DrawText(paper.get(), 0, 0, text, static_cast<int32_t>(std::strlen(text))));
        std::vector<std::string> rows;
        for (int32_t y = 0; y < paper->GetHeight(); ++y) {
            std::string row;
            // Whatever is not exactly paper white counts as ink, so a font drawn in white would
            // leave no trace in the picture.
            for (int32_t x = 0; x < width; ++x)
                row.push_back(Pixel(*paper, x, y) == white ? '.' : '#');
            rows.push_back(row);
        }
        return rows;
    }

    cJXFontSys* fonts = nullptr;
    std::vector<cJXFont*> held;
};

// "Tovis 1.0, café €" in face 0 (Times New Roman, drawn with DejaVu Serif) at 16 pixels: the
// picture was made once from this rasteriser and checked by eye.
const char* const kExpectedLine[] = {
    "................................................................................................................."
    ".",
    "................................................................................................#................"
    ".",
    "...........................#.............................................................##....##................"
    ".",
    "#########..................#................#...........###.............................#......#..........####..."
    ".",
    "#...#...#..................................##..........#...#............................#................#...##.."
    ".",
    "#...#...#...###..###..###.##...####.......#.#.........#.....#............####....###...####...###.......#.....#.."
    ".",
    "....#......#...#..#....#...#..#....#........#.........#.....#...........#....#..#...#...#....#...#.....######...."
    ".",
    "....#.....#.....#.#....#...#..#.............#.........#.....#..........#............#...#...#.....#.....#........"
    ".",
    "....#.....#.....#..#..#....#...##...........#.........#.....#..........#........#####...#...#######....#####....."
    ".",
    "....#.....#.....#..#..#....#.....##.........#.........#.....#..........#.......#....#...#...#...........#........"
    ".",
    "....#.....#.....#..#..#....#.......#........#.........#.....#..........#.......#....#...#...#...........#.....#.."
    ".",
    "....#......#...#....##.....#..#....#........#.....##...#...#....#.......#....#.#....#...#....#....#......#...#..."
    ".",
    "...###......###.....##....###..####.......#####...##....###.....#........####...######.####...####........####..."
    ".",
    "...............................................................#................................................."
    ".",
    "................................................................................................................."
    ".",
    "................................................................................................................."
    ".",
    "................................................................................................................."
    ".",
};

TEST_F(RasterFontTest, RendersALineOfTextAsTheExpectedPicture) {
    cJXFont* font = Get(0, 16, 0, 0);
    ASSERT_NE(font, nullptr);
    // The last two characters are passed as the single Windows-1252 bytes E9 and 80, since the
    // glyph table has one entry per byte value. The width of 114 has to equal the length of each
    // expected row, which is written above as 113 characters plus 1.
    const std::vector<std::string> rows = Render(font, "Tovis 1.0, caf\xE9 \x80", 114);
    // Stops the test on a mismatch, so the loop cannot index past the picture. A size of 16 gives
    // 17 rows: the cell height plus one.
    ASSERT_EQ(rows.size(), std::size(kExpectedLine));
    for (size_t y = 0; y < rows.size(); ++y)
        EXPECT_EQ(rows[y], kExpectedLine[y]) << "row " << y;
}

// The glyph image against the host's own GDI answers for the same Windows font: layout, advances
// and every pixel of ink.
TEST_F(RasterFontTest, GlyphImageHoldsEveryCharacterAsGdiDrawsIt) {
    struct Case {
        int32_t face;
        int32_t size;
        uint32_t style;
    };
    const Case cases[] = {{0, 16, 0}, {2, 13, kJXFontBold}, {1, 2, 0}, {3, 11, kJXFontItalic}};
    for (const Case& c : cases) {
        SCOPED_TRACE("face " + std::to_string(c.face) + " size " + std::to_string(c.size));
        // The ink colour has to differ from the magenta key used below, otherwise ink and
        // background would compare equal.
        cJXFont* font = Get(c.face, c.size, c.style, 0x07E0);
        ASSERT_NE(font, nullptr);
        cQLString faceName;
        fonts->GetFaceName(c.face, &faceName);

        HDC dc = CreateCompatibleDC(nullptr);
        // A positive height asks GDI for a cell height, not a character height, so c.size is
        // compared with the whole line including internal leading.
        HFONT gdiFont = CreateFontA(c.size, 0, 0, 0, (c.style & kJXFontBold) != 0 ? FW_BOLD : FW_NORMAL,
                                    (c.style & kJXFontItalic) != 0, 0, 0, DEFAULT_CHARSET, 0, 0, DRAFT_QUALITY, 0,
                                    faceName.GetCString());
        ASSERT_NE(gdiFont, nullptr);
        HGDIOBJ oldFont = SelectObject(dc, gdiFont);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        int widths[256];
        ABC abc[256];
        GetCharWidthA(dc, 0, 255, widths);
        GetCharABCWidthsA(dc, 0, 255, abc);
        BITMAPINFO info{};
        // Room for a single character: as wide as the widest one and tmHeight rows high, the
        // negative height making the rows run from top to bottom.
        info.bmiHeader =
            BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), tm.tmMaxCharWidth, -tm.tmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP cell = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ oldBitmap = SelectObject(dc, cell);

        int32_t total = 0;
        int32_t widest = 0;
        for (int w : widths) {
            total += w;
            widest = std::max(widest, w);
        }
        cIJXBuffer* image = font->GetGlyphImage();
        // Wide fonts wrap into a 512-pixel image. A row ends only once x has reached at least 512
        // - widest, so dividing by the slightly smaller 510 - widest cannot yield too few rows.
        // With total 1800, widest 16 and tmHeight 16: 1800 / 494 + 1 = 4 rows of 17, a height of
        // 68. A total of 300 with widest 2 stays in one row, 304 wide.
        if (total > 500 - widest) {
            EXPECT_EQ(image->GetWidth(), 512);
            EXPECT_EQ(image->GetHeight(), (total / (510 - widest) + 1) * (tm.tmHeight + 1));
        } else {
            EXPECT_EQ(image->GetWidth(), total + 4);
            EXPECT_EQ(image->GetHeight(), tm.tmHeight + 1);
        }
        EXPECT_EQ(font->GetLineHeight(), tm.tmHeight + 1);

        const JXGlyph* glyphs = font->GetGlyphTable();
        const uint16_t key = image->MakeColor(255, 0, 255);
        // x and y replay the packing independently: characters go left to right in code order, and
        // each must start exactly where the previous one ended.
        int32_t x = 0;
        int32_t y = 0;
        ASSERT_TRUE(image->LockColor(kJXLockPixels));
        for (int ch = 0; ch < 256; ++ch) {
            // The comparison is >= and not >, so a glyph's right edge stays strictly inside the
            // image. In a 512-wide image a 12-pixel glyph at x = 500 moves to the next row, while
            // one at x = 499 still fits.
            if (x + widths[ch] >= image->GetWidth()) {
                x = 0;
                y += tm.tmHeight + 1;
            }
            const JXGlyph& g = glyphs[ch];
            ASSERT_EQ(g.left, x) << ch;
            ASSERT_EQ(g.top, y) << ch;
            ASSERT_EQ(g.right, x + widths[ch]) << ch;
            ASSERT_EQ(g.bottom, y + tm.tmHeight + 1) << ch;
            ASSERT_LT(g.right, image->GetWidth()) << ch;
            // abcB is unsigned while abcA and abcC may be negative, so the cast keeps the sum
            // signed.
            const int abcAdvance = abc[ch].abcA + static_cast<int>(abc[ch].abcB) + abc[ch].abcC;
            // Faces 2 and 3 advance by the plain character width, the others by the sum of the ABC
            // widths.
            ASSERT_EQ(g.advance, c.face == 2 || c.face == 3 ? widths[ch] : abcAdvance) << ch;
            x += widths[ch];

            const char text = static_cast<char>(ch);
            // Relies on the default DC state of black text on an opaque white background: each
            // character paints over the previous one in its cell, so nothing is cleared in
            // between.
            ExtTextOutA(dc, 0, 0, 0, nullptr, &text, 1, nullptr);
            for (int32_t r = 0; r <= tm.tmHeight; ++r) {
                for (int32_t k = 0; k < widths[ch]; ++k) {
                    // The glyph cell has one row more than the GDI bitmap. For r == tmHeight the
                    // first test fails before GetPixel is asked, and the row is expected to be all
                    // key colour.
                    const bool ink = r < tm.tmHeight && GetPixel(dc, k, r) == RGB(0, 0, 0);
                    ASSERT_EQ(image->GetPixel(g.left + k, g.top + r), ink ? 0x07E0 : key)
                        << "character " << ch << " at " << k << "," << r;
                }
            }
        }
        image->UnlockColor(kJXLockPixels);
        // The old objects go back in first, because GDI does not delete a bitmap or font properly
        // while it is selected into a DC.
        SelectObject(dc, oldBitmap);
        SelectObject(dc, oldFont);
        DeleteObject(cell);
        DeleteObject(gdiFont);
        DeleteDC(dc);
    }
}

TEST_F(RasterFontTest, DropShadowWidensGlyphsAndShadesBelowRight) {
    cJXFont* plain = Get(0, 16, 0, 0xFFFF);
    cJXFont* shadowed = Get(0, 16, kJXFontDropShadow, 0xFFFF);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(shadowed, nullptr);
    cIJXBuffer* plainImage = plain->GetGlyphImage();
    cIJXBuffer* shadowImage = shadowed->GetGlyphImage();
    const uint16_t key = plainImage->MakeColor(255, 0, 255);
    ASSERT_TRUE(plainImage->LockColor(kJXLockPixels));
    ASSERT_TRUE(shadowImage->LockColor(kJXLockPixels));
    int shadowPixels = 0;
    for (int ch = 0; ch < 256; ++ch) {
        const JXGlyph& p = plain->GetGlyphTable()[ch];
        const JXGlyph& s = shadowed->GetGlyphTable()[ch];
        ASSERT_EQ(s.right - s.left, p.right - p.left + 1) << ch;
        // The extra shadow column widens the cell but not the spacing, so shadowed text runs
        // exactly as long as plain text.
        ASSERT_EQ(s.advance, p.advance) << ch;
        // Answers false outside the plain cell, which covers the added column, the -1 offsets of
        // the first row and column, and keeps neighbouring glyphs in the image from being read as
        // ink.
        const auto inkAt = [&](int32_t k, int32_t r) {
            return k >= 0 && r >= 0 && k < p.right - p.left && r < p.bottom - p.top &&
                   plainImage->GetPixel(p.left + k, p.top + r) == 0xFFFF;
        };
        for (int32_t r = 0; r < s.bottom - s.top; ++r) {
            for (int32_t k = 0; k < s.right - s.left; ++k) {
                // Ink wins over shadow, and shadow over key. Ink at (3, 4) puts black at (4, 5),
                // unless (4, 5) is ink itself.
                const uint16_t expected = inkAt(k, r) ? 0xFFFF : inkAt(k - 1, r - 1) ? 0 : key;
                shadowPixels += expected == 0;
                ASSERT_EQ(shadowImage->GetPixel(s.left + k, s.top + r), expected)
                    << "character " << ch << " at " << k << "," << r;
            }
        }
    }
    // Keeps the comparison from passing on glyphs that have no shadow at all.
    EXPECT_GT(shadowPixels, 1000);
    plainImage->UnlockColor(kJXLockPixels);
    shadowImage->UnlockColor(kJXLockPixels);
}

TEST_F(RasterFontTest, FontSystemSharesOneFontPerFaceSizeStyleAndColour) {
    // Calls the font system directly instead of the helper, since the test counts references
    // itself and TearDown must not release these fonts again.
    cJXFont* first = fonts->GetFont(1, 15, 0, 0x1234);
    cJXFont* again = fonts->GetFont(1, 15, 0, 0x1234);
    cJXFont* otherColour = fonts->GetFont(1, 15, 0, 0x1235);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    ASSERT_NE(otherColour, nullptr);
    EXPECT_NE(otherColour, first);
    EXPECT_NE(otherColour->GetGlyphImage(), first->GetGlyphImage());
    EXPECT_EQ(fonts->GetCachedCount(), 2u);

    // Drops the count from 2 to 1. The result is null even though the font lives on in the cache.
    EXPECT_EQ(fonts->ReleaseFont(first), nullptr);
    EXPECT_EQ(fonts->GetCachedCount(), 2u);
    fonts->ReleaseFont(again);
    EXPECT_EQ(fonts->GetCachedCount(), 1u);  // deleted and gone from the cache
    // A stack object: a release that deleted it would destroy it twice.
    cJXFont stranger(1, 15, 0, 0x1234);
    fonts->ReleaseFont(&stranger);  // not in the cache: left alone
    fonts->ReleaseFont(otherColour);
    EXPECT_EQ(fonts->GetCachedCount(), 0u);
}

TEST_F(RasterFontTest, FaceTableAndFontFiles) {
    cQLString name;
    EXPECT_TRUE(fonts->GetFaceName(2, &name));
    EXPECT_STREQ(name.GetCString(), "Courier New");
    // A face without a name reports false yet still fills in the fallback "arial", so callers get
    // a usable name either way.
    EXPECT_FALSE(fonts->GetFaceName(5, &name));
    EXPECT_STREQ(name.GetCString(), "arial");
    // Index 5 is accepted below, while 6 and -1 are refused.
    EXPECT_FALSE(fonts->SetFaceName(6, cQLString("Tahoma")));
    EXPECT_FALSE(fonts->SetFaceName(-1, cQLString("Tahoma")));
    EXPECT_TRUE(fonts->SetFaceName(5, cQLString("Tahoma")));
    EXPECT_TRUE(fonts->GetFaceName(5, &name));
    EXPECT_STREQ(name.GetCString(), "Tahoma");
    EXPECT_EQ(fonts->LoadFont(cQLString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")), nullptr);
    EXPECT_EQ(fonts->LoadFont(cQLString("no such font")), nullptr);
    EXPECT_EQ(fonts->GetCachedCount(), 0u);

    void* out = nullptr;
    EXPECT_TRUE(fonts->QueryInterface(0x00673960, &out));
    // The cast matters: with several base classes the interface pointer may differ from the
    // object's own address, and a void pointer is compared as it is.
    EXPECT_EQ(out, static_cast<cIJXFontSys*>(fonts));
    EXPECT_FALSE(fonts->QueryInterface(108, &out));
    EXPECT_EQ(static_cast<cIJXSystemService*>(fonts)->GetServiceID(), 1100000);
}

TEST_F(RasterFontTest, FaceNamesChooseTheStandInFace) {
    // Face 7 has no name and rasterises "arial", as face 1 ("Comic Sans MS") does: both are DejaVu
    // Sans. Face 0 ("Times New Roman") is DejaVu Serif.
    cJXFont* sans = Get(1, 16, 0, 0);
    cJXFont* unnamed = Get(7, 16, 0, 0);
    cJXFont* serif = Get(0, 16, 0, 0);
    ASSERT_TRUE(sans != nullptr && unnamed != nullptr && serif != nullptr);
    // Compares horizontal placement and advance only. One differing character is enough to tell
    // two faces apart, and since left depends on all earlier widths in the row, differences add
    // up.
    const auto sameLayout = [](cJXFont* a, cJXFont* b) {
        for (int ch = 0; ch < 256; ++ch) {
            const JXGlyph& x = a->GetGlyphTable()[ch];
            const JXGlyph& y = b->GetGlyphTable()[ch];
            if (x.left != y.left || x.right != y.right || x.advance != y.advance)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(sameLayout(sans, unnamed));
    EXPECT_FALSE(sameLayout(sans, serif));
}

}  // namespace

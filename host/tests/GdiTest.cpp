/*
 * Draws through the GDI functions of host/Gdi.h into small memory bitmaps and checks the pixels,
 * metrics and return values that come back. The text tests use Canvas, which brings a font and a
 * chosen colour depth; the region, blit and pen tests use GreyCanvas, whose 256 greys make an
 * index and its colour easy to tell apart. Both select their bitmap when built and put the old
 * objects back before deleting anything, because an object still selected refuses deletion.
 * Several tests turn the bitmap into a string of '#' and '.' and compare or search it, so stray
 * ink shows as well as missing ink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/Gdi.h"

namespace {

// A memory context with a font and a DIB section of the given depth, white paper and black text.
class Canvas {
public:
    // The checks in here are EXPECT and not ASSERT: a failing ASSERT returns from its function,
    // which a constructor does not allow.
    Canvas(int bits, int width, int height, const char* face, int fontHeight) {
        dc_ = CreateCompatibleDC(nullptr);
        // BITMAPINFO declares room for one colour only; this struct lays the 256 entries an 8-bit
        // table needs right behind the header.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header = BITMAPINFOHEADER{
            sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
        // RGBQUAD holds blue, green, red, so entry 2 is blue 2, green 2, red 253. No entry of this
        // ramp can be black or white, since blue and red add up to 255; those two colours come
        // from entries 0 and 1 alone.
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0};
        // A 1-bit bitmap has just the first two entries, so ink and paper must be these.
        info.colors[0] = RGBQUAD{0, 0, 0, 0};
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        void* bitsOut = nullptr;
        bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bitsOut, nullptr, 0);
        EXPECT_NE(bitsOut, nullptr);
        // The objects the context held before are kept, as the destructor needs them to free the
        // bitmap and the font.
        oldBitmap_ = SelectObject(dc_, bitmap_);
        font_ = CreateFontA(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        EXPECT_NE(font_, nullptr);
        oldFont_ = SelectObject(dc_, font_);
        // Zeroed pixels would read as black at every depth, index 0 being black, and Mask would
        // count them as ink.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                SetPixel(dc_, x, y, RGB(255, 255, 255));
        }
        width_ = width;
        height_ = height;
    }
    // Both selections are undone first, then the objects are deleted, and the context goes last
    // because SelectObject still needs it. The checks also catch a test that leaves one of the two
    // objects in use.
    ~Canvas() {
        SelectObject(dc_, oldBitmap_);
        SelectObject(dc_, oldFont_);
        EXPECT_TRUE(DeleteObject(bitmap_));
        EXPECT_TRUE(DeleteObject(font_));
        EXPECT_TRUE(DeleteDC(dc_));
    }

    HDC dc() const { return dc_; }
    HFONT font() const { return font_; }

    // '#' where the pixel is the colour, '.' elsewhere.
    std::string Mask(COLORREF color) const {
        std::string mask;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                mask.push_back(GetPixel(dc_, x, y) == color ? '#' : '.');
            // The line break after each row makes a failed comparison print as a picture.
            mask.push_back('\n');
        }
        return mask;
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// A positive height asks for the whole cell, so 16 must give a tmHeight of exactly 16, while -12
// must give more than 12.
TEST(GdiTest, MetricsFollowTheRequestedHeightAndFace) {
    struct Case {
        const char* face;
        int height;
        bool fixedPitch;
    };
    // The lower-case name must still find a fixed-pitch face.
    const Case cases[] = {{"Arial", 16, false},        {"Times New Roman", 20, false}, {"Courier New", 13, true},
                          {"lucida console", 9, true}, {"MS Sans Serif", -12, false},  {"Wingdings", 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        Canvas canvas(32, 8, 8, c.face, c.height);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
        if (c.height > 0)
            EXPECT_EQ(tm.tmHeight, c.height);
        else
            EXPECT_GT(tm.tmHeight, -c.height);  // a negative height asks for the em, smaller than the cell
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        int widths[256];
        ABC abc[256];
        // The range includes its last character, so 0 to 255 fills all 256 entries.
        ASSERT_TRUE(GetCharWidthA(canvas.dc(), 0, 255, widths));
        ASSERT_TRUE(GetCharABCWidthsA(canvas.dc(), 0, 255, abc));
        int widest = 0;
        for (int ch = 0; ch < 256; ++ch) {
            // A character's advance is its three ABC parts together. abcB is unsigned and the
            // other two may be negative, hence the cast before adding.
            EXPECT_EQ(abc[ch].abcA + static_cast<int>(abc[ch].abcB) + abc[ch].abcC, widths[ch]) << ch;
            widest = std::max(widest, widths[ch]);
        }
        EXPECT_EQ(tm.tmMaxCharWidth, widest);
        // A narrow and a wide letter advance equally in a fixed-pitch face only.
        EXPECT_EQ(widths['i'] == widths['W'], c.fixedPitch);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Wi W", 4, &size));
        // The extent is the plain sum of the advances: two W, one i and one space, with no kerning
        // between them.
        EXPECT_EQ(size.cx, 2 * widths['W'] + widths['i'] + widths[' ']);
        EXPECT_EQ(size.cy, tm.tmHeight);
        // 256 is no single-byte character; the whole range is refused although 250 to 255 would be
        // valid.
        EXPECT_FALSE(GetCharWidthA(canvas.dc(), 250, 256, widths));
    }
}

// The 32-bit drawing becomes the reference for the other depths. Smoothed edges would break the
// match: a dark grey pixel is not ink at 32 bits but may turn black at 1 bit.
TEST(GdiTest, TextDrawsTheSameInkAtEveryDepth) {
    std::string reference;
    for (int bits : {32, 16, 8, 1}) {
        SCOPED_TRACE(bits);
        Canvas canvas(bits, 60, 18, "Arial", 16);
        // The last two bytes are e acute and the euro sign in Windows-1252, so characters beyond
        // ASCII are compared too.
        ASSERT_TRUE(TextOutA(canvas.dc(), 1, 1, "Ag\xE9\x80", 4));
        const std::string ink = canvas.Mask(RGB(0, 0, 0));
        EXPECT_NE(ink.find('#'), std::string::npos);
        if (reference.empty())
            reference = ink;
        EXPECT_EQ(ink, reference);
    }
}

TEST(GdiTest, BackgroundModesAndClipping) {
    Canvas canvas(32, 40, 20, "Arial", 16);
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    SetTextColor(canvas.dc(), RGB(255, 0, 0));
    // SetBkMode returns the mode it replaces, so this also checks that a new context starts
    // opaque.
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    ASSERT_TRUE(TextOutA(canvas.dc(), 0, 0, "H", 1));
    EXPECT_EQ(canvas.Mask(RGB(0, 0, 255)).find('#'), std::string::npos);
    EXPECT_NE(canvas.Mask(RGB(255, 0, 0)).find('#'), std::string::npos);

    // The second letter goes to x 20, on paper the first has not touched, so any white pixel left
    // in its cell is one the background missed.
    SetBkMode(canvas.dc(), OPAQUE);
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc(), "H", 1, &size);
    ASSERT_TRUE(TextOutA(canvas.dc(), 20, 0, "H", 1));
    // The cell is painted: every pixel of it is ink or background.
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 20; x < 20 + size.cx; ++x) {
            const COLORREF c = GetPixel(canvas.dc(), x, y);
            EXPECT_TRUE(c == RGB(0, 0, 255) || c == RGB(255, 0, 0)) << x << "," << y;
        }
    }
    // Right and bottom are excluded: the fill covers rows 0 to 2, so (39, 2) is its last pixel and
    // (39, 3) lies just below it.
    const RECT clip{0, 0, 40, 3};
    // With no characters to draw, ETO_OPAQUE still fills the rectangle with the background colour.
    ASSERT_TRUE(ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, "", 0, nullptr));
    EXPECT_EQ(GetPixel(canvas.dc(), 39, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(canvas.dc(), 39, 3), RGB(255, 255, 255));
    // The canvas is 40 wide, so x 40 is the first column outside it.
    EXPECT_EQ(GetPixel(canvas.dc(), 40, 0), CLR_INVALID);
}

TEST(GdiTest, Windows1252CharactersHaveTheirOwnGlyphs) {
    Canvas canvas(32, 16, 18, "Arial", 16);
    const auto draw = [&](char c) {
        // c is a lone character without a terminator; the count of 1 keeps the call from reading
        // past it.
        ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, nullptr, &c, 1, nullptr);
        return canvas.Mask(RGB(0, 0, 0));
    };
    const std::string euro = draw('\x80');
    const std::string missing = draw('\x81');  // unassigned: the missing-glyph box
    const std::string e = draw('e');
    const std::string eAcute = draw('\xE9');
    EXPECT_NE(euro, missing);
    // Differing from the box and from '?' shows that the euro sign is drawn itself and not
    // replaced by a fallback.
    EXPECT_NE(euro, draw('?'));
    EXPECT_NE(e, eAcute);
    // 0x8D is unassigned as well and must look the same as 0x81.
    EXPECT_EQ(draw('\x8D'), missing);
}

// Text drawn one cell high shows every character: the underscore, which rounding can put a row below
// the cell at some heights ("a_rather_long_folder_name" drawn without its underscores), included.
TEST(GdiTest, TheUnderscoreShowsInsideTheCellAtEveryHeight) {
    for (int height = 8; height <= 32; ++height) {
        for (const char* face : {"Arial", "Courier New"}) {
            // The bitmap is exactly as high as the cell, so an underscore put one row too low
            // falls outside it and leaves the mask without ink.
            Canvas canvas(16, 32, height, face, height);
            TEXTMETRICA metrics{};
            ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &metrics));
            // If the cell were not as high as the bitmap, the ink check would say nothing about
            // the cell, so the test stops here.
            ASSERT_EQ(metrics.tmHeight, height);
            const char underscore = '_';
            ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, nullptr, &underscore, 1, nullptr);
            EXPECT_NE(canvas.Mask(RGB(0, 0, 0)).find('#'), std::string::npos) << face << " " << height;
        }
    }
}

TEST(GdiTest, SelectedAndStaleObjectsAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New");
    HGDIOBJ old = SelectObject(dc, font);
    // A new context already has a font, which comes back here and must be selected again before
    // the new one can be deleted.
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(DeleteObject(font));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);  // monochrome, like the context's first bitmap
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetPixel(dc, 1, 1, RGB(200, 200, 200));
    // Monochrome has only black and white, and 200 is nearer to 255 than to 0, so the grey is
    // stored as white. Its neighbour keeps the black of a new bitmap.
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));
    SelectObject(dc, oldBitmap);
    // Getting the font back shows that the refused deletion left it selected and usable.
    EXPECT_EQ(SelectObject(dc, old), font);
    EXPECT_TRUE(DeleteObject(font));
    // The handle is stale now: using it again must fail and not reach whatever has taken its
    // place.
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(dc, font), nullptr);
}

}  // namespace

namespace {

// A memory context over a white 8-bit DIB whose entry i is grey i.
struct GreyCanvas {
    // Unlike Canvas this selects no font and checks nothing itself; a failed set-up shows in the
    // pixels the tests read.
    GreyCanvas(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        // FillRect leaves out the right and bottom edges, so this rectangle covers exactly the
        // whole bitmap.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Only the bitmap is put back here; a test that selects a pen must deselect it itself before
    // deleting it.
    ~GreyCanvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // '#' for each black pixel, '.' for the others, row after row.
    std::string Ink(int width, int height) const {
        // No line breaks, unlike Mask, so expected rows can be written as adjacent literals, each
        // as long as the width.
        std::string ink;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                ink.push_back(GetPixel(dc, x, y) == RGB(0, 0, 0) ? '#' : '.');
        }
        return ink;
    }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

TEST(GdiTest, RegionsAreRectangleListsThatClipEveryFill) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 20, 8);
    // CombineRgn writes into a region that already exists, so an empty one is made to receive the
    // result.
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    // The overlap takes the larger left and top and the smaller right and bottom: (5, 5) to
    // (min(10, 20), min(10, 8)), which is (5, 5, 10, 8).
    EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), SIMPLEREGION);
    RECT box{};
    EXPECT_EQ(GetRgnBox(both, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 8);
    EXPECT_TRUE(PtInRegion(both, 5, 5));
    // x 10 is the right edge, which is not part of the region.
    EXPECT_FALSE(PtInRegion(both, 10, 5));
    HRGN apart = CreateRectRgn(30, 30, 40, 40);
    EXPECT_EQ(CombineRgn(both, a, apart, RGN_AND), NULLREGION);
    EXPECT_EQ(GetRgnBox(both, &box), NULLREGION);
    // The box held 10 here before, so the 0 shows that an empty region clears it.
    EXPECT_EQ(box.right, 0);

    // A fill through a clip made of two pieces touches only their pixels.
    GreyCanvas canvas(12, 4);
    HRGN clip = CreateRectRgn(1, 0, 3, 4);
    HRGN lower = CreateRectRgn(0, 2, 12, 3);
    HRGN cross = CreateRectRgn(0, 0, 0, 0);
    // RGN_COPY uses the first source only, so the second may be null.
    EXPECT_EQ(CombineRgn(cross, clip, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(canvas.dc, cross), 0);  // none yet
    EXPECT_EQ(SelectClipRgn(canvas.dc, lower), SIMPLEREGION);
    // A return of 1 means that cross now holds a copy of the clip, (0, 2, 12, 3).
    EXPECT_EQ(GetClipRgn(canvas.dc, cross), 1);
    // The destination is also a source here, so the result must not disturb the operands while it
    // is worked out.
    EXPECT_EQ(CombineRgn(cross, cross, clip, RGN_AND), SIMPLEREGION);  // (1, 2, 3, 3)
    const RECT all{0, 0, 12, 4};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(canvas.dc, &all, black);
    EXPECT_EQ(GetPixel(canvas.dc, 0, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 0, 1), RGB(255, 255, 255));
    // A null region removes the clip; otherwise the white fill would clean row 2 only.
    EXPECT_EQ(SelectClipRgn(canvas.dc, nullptr), SIMPLEREGION);
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectClipRgn(canvas.dc, cross);
    FillRect(canvas.dc, &all, black);
    EXPECT_EQ(SetPixel(canvas.dc, 0, 0, RGB(0, 0, 0)), CLR_INVALID);  // outside the clip
    EXPECT_EQ(canvas.Ink(12, 4),
              "........................"
              ".##........."
              "............");
    // The context keeps its own copy of a clip region, so cross can be deleted although it was
    // selected last.
    for (HRGN r : {a, b, both, apart, clip, lower, cross})
        EXPECT_TRUE(DeleteObject(r));
    EXPECT_TRUE(DeleteObject(black));
}

TEST(GdiTest, BlitsCopyIndexesBetweenEqualTablesAndColoursOtherwise) {
    GreyCanvas source(4, 2);
    SetPixel(source.dc, 0, 0, RGB(7, 7, 7));
    SetPixel(source.dc, 1, 0, RGB(200, 200, 200));
    GreyCanvas same(8, 4);
    EXPECT_TRUE(BitBlt(same.dc, 2, 1, 2, 1, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(same.dc, 2, 1), RGB(7, 7, 7));
    EXPECT_EQ(GetPixel(same.dc, 3, 1), RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(same.dc, 4, 1), RGB(255, 255, 255));

    // Another table: the colour is kept through the nearest entry of the destination.
    RGBQUAD reds[256];
    for (int i = 0; i < 256; ++i)
        reds[i] = RGBQUAD{0, 0, static_cast<BYTE>(i), 0};
    // Only entry 255 is this grey. Copying the index 200 unchanged would give pure red instead, so
    // the later check tells matching by colour from copying indexes.
    reds[255] = RGBQUAD{200, 200, 200, 0};
    EXPECT_EQ(SetDIBColorTable(same.dc, 0, 256, reds), 256u);
    RGBQUAD back[2]{};
    // Four entries are asked for from 254, but the table ends at 255: two are returned, which is
    // all back has room for.
    EXPECT_EQ(GetDIBColorTable(same.dc, 254, 4, back), 2u);
    EXPECT_EQ(back[1].rgbGreen, 200);
    EXPECT_TRUE(BitBlt(same.dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(same.dc, 1, 0), RGB(200, 200, 200));

    // Twice as wide: every source pixel twice.
    GreyCanvas wide(8, 2);
    // Destination column x takes source column x / 2, so columns 0 and 1 show the 7, columns 2 and
    // 3 the 200, and column 4 the white after them.
    EXPECT_TRUE(StretchBlt(wide.dc, 0, 0, 8, 2, source.dc, 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(GetPixel(wide.dc, 0, 0), RGB(7, 7, 7));
    EXPECT_EQ(GetPixel(wide.dc, 1, 0), RGB(7, 7, 7));
    EXPECT_EQ(GetPixel(wide.dc, 2, 0), RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(wide.dc, 3, 0), RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(wide.dc, 4, 0), RGB(255, 255, 255));
    // This raster operation is refused, not drawn as a plain copy.
    EXPECT_FALSE(BitBlt(wide.dc, 0, 0, 1, 1, source.dc, 0, 0, 0x00EE0086));
}

TEST(GdiTest, DrawTextBreaksLinesBetweenWordsAndPlacesThem) {
    Canvas canvas(32, 80, 60, "Arial", 12);
    SIZE word{};
    GetTextExtentPoint32A(canvas.dc(), "ab", 2, &word);
    // Three pixels more than one word is too little for a space and a second one, so the first
    // line breaks at the space and the second at the newline: three lines in all.
    RECT box{10, 5, 10 + word.cx + 3, 60};
    EXPECT_EQ(DrawTextA(canvas.dc(), "ab ab\nab", -1, &box, DT_WORDBREAK | DT_NOPREFIX), 3 * word.cy);
    // Looks through one text line's height, not a single pixel row. Lines are 12 high, so the four
    // bands start at 5, 17, 29 and 41, and the last still ends inside the canvas.
    const auto rowHasInk = [&](int top) {
        for (int y = top; y < top + word.cy; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (GetPixel(canvas.dc(), x, y) == RGB(0, 0, 0))
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(rowHasInk(5));
    EXPECT_TRUE(rowHasInk(5 + word.cy));
    EXPECT_TRUE(rowHasInk(5 + 2 * word.cy));
    EXPECT_FALSE(rowHasInk(5 + 3 * word.cy));

    // One line at the bottom, right-aligned, clipped to the box.
    Canvas single(32, 80, 40, "Arial", 12);
    // The canvas is larger than the box to the right and below, so ink that leaves the box can be
    // seen.
    RECT line{0, 0, 40, 30};
    EXPECT_EQ(DrawTextA(single.dc(), "ab", 2, &line, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT), word.cy);
    // Both start outside the canvas: if nothing were drawn, lowest would stay -1 and fail the last
    // check.
    int leftmost = 80;
    int lowest = -1;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (GetPixel(single.dc(), x, y) == RGB(0, 0, 0)) {
                leftmost = std::min(leftmost, x);
                lowest = std::max(lowest, y);
            }
        }
    }
    EXPECT_GE(leftmost, 40 - word.cx);
    EXPECT_LT(lowest, 30);
    EXPECT_GE(lowest, 30 - word.cy);
}

TEST(GdiTest, WidePensCoverTheirWidthUpAndLeftOfTheLine) {
    GreyCanvas canvas(6, 5);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    EXPECT_FALSE(DeleteObject(pen));  // selected
    MoveToEx(canvas.dc, 1, 2, nullptr);
    LineTo(canvas.dc, 4, 2);
    // The thin line covers x 1-3 of row 2; the wide one adds the column and the row before them.
    EXPECT_EQ(canvas.Ink(6, 5),
              "......"
              "####.."
              "####.."
              "......"
              "......");
    // The pen has to leave the context before it can be deleted.
    SelectObject(canvas.dc, old);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock: kept
    // The context started with the stock black pen, so putting old back made it current again;
    // selecting it must return that same pen, still valid after the deletion above.
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/Gdi.h"

namespace {

// A memory context with a font and a DIB section of the given depth, white paper and black text.
class Canvas {
public:
    Canvas(int bits, int width, int height, const char* face, int fontHeight) {
        dc_ = CreateCompatibleDC(nullptr);
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header = BITMAPINFOHEADER{
            sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0};
        info.colors[0] = RGBQUAD{0, 0, 0, 0};
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
        void* bitsOut = nullptr;
        bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bitsOut, nullptr, 0);
        EXPECT_NE(bitsOut, nullptr);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        font_ = CreateFontA(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        EXPECT_NE(font_, nullptr);
        oldFont_ = SelectObject(dc_, font_);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                SetPixel(dc_, x, y, RGB(255, 255, 255));
        }
        width_ = width;
        height_ = height;
    }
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

TEST(GdiTest, MetricsFollowTheRequestedHeightAndFace) {
    struct Case {
        const char* face;
        int height;
        bool fixedPitch;
    };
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
        ASSERT_TRUE(GetCharWidthA(canvas.dc(), 0, 255, widths));
        ASSERT_TRUE(GetCharABCWidthsA(canvas.dc(), 0, 255, abc));
        int widest = 0;
        for (int ch = 0; ch < 256; ++ch) {
            EXPECT_EQ(abc[ch].abcA + static_cast<int>(abc[ch].abcB) + abc[ch].abcC, widths[ch]) << ch;
            widest = std::max(widest, widths[ch]);
        }
        EXPECT_EQ(tm.tmMaxCharWidth, widest);
        EXPECT_EQ(widths['i'] == widths['W'], c.fixedPitch);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Wi W", 4, &size));
        EXPECT_EQ(size.cx, 2 * widths['W'] + widths['i'] + widths[' ']);
        EXPECT_EQ(size.cy, tm.tmHeight);
        EXPECT_FALSE(GetCharWidthA(canvas.dc(), 250, 256, widths));
    }
}

TEST(GdiTest, TextDrawsTheSameInkAtEveryDepth) {
    std::string reference;
    for (int bits : {32, 16, 8, 1}) {
        SCOPED_TRACE(bits);
        Canvas canvas(bits, 60, 18, "Arial", 16);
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
    EXPECT_EQ(SetBkMode(canvas.dc(), TRANSPARENT), OPAQUE);
    ASSERT_TRUE(TextOutA(canvas.dc(), 0, 0, "H", 1));
    EXPECT_EQ(canvas.Mask(RGB(0, 0, 255)).find('#'), std::string::npos);
    EXPECT_NE(canvas.Mask(RGB(255, 0, 0)).find('#'), std::string::npos);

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
    const RECT clip{0, 0, 40, 3};
    ASSERT_TRUE(ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, "", 0, nullptr));
    EXPECT_EQ(GetPixel(canvas.dc(), 39, 2), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(canvas.dc(), 39, 3), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(canvas.dc(), 40, 0), CLR_INVALID);
}

TEST(GdiTest, Windows1252CharactersHaveTheirOwnGlyphs) {
    Canvas canvas(32, 16, 18, "Arial", 16);
    const auto draw = [&](char c) {
        ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, nullptr, &c, 1, nullptr);
        return canvas.Mask(RGB(0, 0, 0));
    };
    const std::string euro = draw('\x80');
    const std::string missing = draw('\x81');  // unassigned: the missing-glyph box
    const std::string e = draw('e');
    const std::string eAcute = draw('\xE9');
    EXPECT_NE(euro, missing);
    EXPECT_NE(euro, draw('?'));
    EXPECT_NE(e, eAcute);
    EXPECT_EQ(draw('\x8D'), missing);
}

TEST(GdiTest, SelectedAndStaleObjectsAreRefused) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New");
    HGDIOBJ old = SelectObject(dc, font);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(DeleteObject(font));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);  // monochrome, like the context's first bitmap
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetPixel(dc, 1, 1, RGB(200, 200, 200));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));
    SelectObject(dc, oldBitmap);
    EXPECT_EQ(SelectObject(dc, old), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SelectObject(dc, font), nullptr);
}

}  // namespace

/*
 * Renders the label glyphs once into a byte per pixel, so that drawing a label later needs no GDI
 * call. The constructor draws each character into one small bitmap and copies its cell out before
 * the next overwrites it. When GDI gives no device context, bitmap or font, the cells stay zero
 * and labels show no ink.
 */
#include "view/drawing/LabelFont.h"

#include <cstddef>

#include "host/Gdi.h"

namespace {

constexpr int kPointSize = 7;
constexpr int kFirstEmpty = 128;

}  // namespace

// The static is built on the first call and shared by later ones.
const LabelFont& LabelFont::Get() {
    static const LabelFont font;
    return font;
}

LabelFont::LabelFont() : cells_(static_cast<size_t>(kGlyphCount * kCellWidth * kCellHeight), 0) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return;
    }
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 is the top. At 32 bits a pixel the
    // rows have no padding, which lets the copy below step by kCellWidth.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kCellWidth, -kCellHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP sheet = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = CreateFontA(-kPointSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                             "Arial");
    if (sheet == nullptr || font == nullptr || bits == nullptr) {
        if (sheet != nullptr) {
            DeleteObject(sheet);
        }
        if (font != nullptr) {
            DeleteObject(font);
        }
        DeleteDC(dc);
        return;
    }
    HGDIOBJ oldBitmap = SelectObject(dc, sheet);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    const RECT cell{0, 0, kCellWidth, kCellHeight};
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int glyph = 0; glyph < kFirstEmpty; ++glyph) {
        const char text = static_cast<char>(glyph);
        // ETO_OPAQUE fills the cell with black first, wiping the previous glyph; ETO_CLIPPED cuts
        // off what reaches past the cell.
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &cell, &text, 1, nullptr);
        for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
                // Glyph 2, row 3, column 4 goes to (2 * 11 + 3) * 7 + 4 = 179.
                cells_[static_cast<size_t>((glyph * kCellHeight + y) * kCellWidth + x)] =
                    (pixels[y * kCellWidth + x] & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
    }
    // The old objects go back first, since GDI objects must not be deleted while selected into a
    // device context.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(sheet);
    DeleteDC(dc);
}

bool LabelFont::IsSet(uint8_t glyph, int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= kCellWidth || y >= kCellHeight) {
        return false;
    }
    return cells_[static_cast<size_t>((glyph * kCellHeight + y) * kCellWidth + x)] != 0;
}

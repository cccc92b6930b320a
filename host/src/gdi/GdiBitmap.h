// A bitmap of the GDI layer: 1, 8, 16 (5-5-5) or 32 bits per pixel, rows top-down or bottom-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Gdi.h"

namespace host::detail {

class GdiBitmap : public HBITMAP__ {
public:
    // Null for a format it does not draw (compressed, other depths, empty).
    static GdiBitmap* Create(int width, int height, int bitsPerPixel, bool bottomUp, const RGBQUAD* colors,
                             int colorCount);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    uint8_t* Bits() { return bits_.data(); }

    COLORREF Get(int x, int y) const;
    void Put(int x, int y, COLORREF color);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Stored pixel values: an index for 1 and 8 bits, packed colour bits otherwise. Encoding a colour
    // once lets a fill or a line write it without searching the colour table for every pixel.
    uint32_t Encode(COLORREF color) const;
    uint32_t GetRaw(int x, int y) const;
    void PutRaw(int x, int y, uint32_t value);
    // The bits that invert a stored value: the index for colour-table bitmaps, the colour otherwise.
    uint32_t InvertMask() const;

    // The colour table of a 1- or 8-bit bitmap (empty for the others).
    const std::vector<RGBQUAD>& Colors() const { return colors_; }
    // Entries from `start` on, at most to the table's end; the number of entries set.
    int SetColors(int start, int count, const RGBQUAD* colors);

    int selectCount = 0;
    bool stock = false;

private:
    GdiBitmap() = default;
    uint8_t* Row(int y) { return bits_.data() + static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y) * pitch_; }
    const uint8_t* Row(int y) const {
        return bits_.data() + static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y) * pitch_;
    }
    // The colour-table index nearest to the colour (an exact match when there is one).
    uint8_t Nearest(COLORREF color) const;

    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    int pitch_ = 0;
    bool bottomUp_ = false;
    std::vector<uint8_t> bits_;
    std::vector<RGBQUAD> colors_;
};

}  // namespace host::detail

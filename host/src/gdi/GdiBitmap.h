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

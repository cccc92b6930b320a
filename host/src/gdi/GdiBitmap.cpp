/*
 * Stores pixels in one zero-filled byte buffer and converts between colours and the values held
 * there. Writing a colour goes through Encode and then PutRaw, while reading goes through GetRaw
 * and then expands the value, through the colour table at 1 and 8 bits. Get and Put check
 * coordinates themselves; GetRaw and PutRaw don't, so their callers must stay inside the bitmap.
 */
#include "host/src/gdi/GdiBitmap.h"

#include <algorithm>
#include <limits>

namespace host::detail {

namespace {
constexpr int kLargestSide = 1 << 15;

uint8_t Expand5(uint32_t v) {
    // Copies the top bits into the low ones so the range ends at full intensity: 31 gives 248 | 7
    // = 255, and 0 stays 0.
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}
}  // namespace

GdiBitmap* GdiBitmap::Create(int width, int height, int bitsPerPixel, bool bottomUp, const RGBQUAD* colors,
                             int colorCount) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32)
        return nullptr;
    auto* bitmap = new GdiBitmap();
    bitmap->width_ = width;
    bitmap->height_ = height;
    bitmap->bitsPerPixel_ = bitsPerPixel;
    bitmap->bottomUp_ = bottomUp;
    // Rows are padded to whole 32-bit words: 33 pixels at 1 bit give (33 + 31) / 32 = 2 words, so
    // 8 bytes.
    bitmap->pitch_ = ((width * bitsPerPixel + 31) / 32) * 4;
    // Multiplied as size_t because the largest 32-bit bitmap needs 2^17 * 2^15 = 2^32 bytes, too
    // many for an int.
    bitmap->bits_.assign(static_cast<size_t>(bitmap->pitch_) * static_cast<size_t>(height), 0);
    if (bitsPerPixel <= 8) {
        const int entries = 1 << bitsPerPixel;
        // The table gets its full 2 or 256 entries even if fewer colours are passed, so any stored
        // index is a valid subscript in Get.
        bitmap->colors_.assign(static_cast<size_t>(entries), RGBQUAD{0, 0, 0, 0});
        if (colors != nullptr && colorCount > 0) {
            for (int i = 0; i < colorCount && i < entries; ++i)
                bitmap->colors_[static_cast<size_t>(i)] = colors[i];
        } else if (bitsPerPixel == 1) {
            // Without caller colours a 1-bit bitmap is black and white; an 8-bit one keeps an
            // all-black table.
            bitmap->colors_[1] = RGBQUAD{255, 255, 255, 0};
        }
    }
    return bitmap;
}

COLORREF GdiBitmap::Get(int x, int y) const {
    if (!Contains(x, y))
        return CLR_INVALID;
    const uint32_t v = GetRaw(x, y);
    switch (bitsPerPixel_) {
        case 1:
        case 8: {
            const RGBQUAD& c = colors_[v];
            return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
        case 16:
            return RGB(Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
        default:
            return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
}

void GdiBitmap::Put(int x, int y, COLORREF color) {
    if (Contains(x, y))
        PutRaw(x, y, Encode(color));
}

uint32_t GdiBitmap::Encode(COLORREF color) const {
    switch (bitsPerPixel_) {
        case 1:
            return Nearest(color) != 0 ? 1 : 0;
        case 8:
            return Nearest(color);
        case 16:
            // The low three bits of each channel are lost, so a colour may read back changed: 200
            // is stored as 25 and returns as 206.
            return (static_cast<uint32_t>(GetRValue(color) >> 3) << 10) |
                   (static_cast<uint32_t>(GetGValue(color) >> 3) << 5) | (GetBValue(color) >> 3);
        default:
            return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
                   GetBValue(color);
    }
}

uint32_t GdiBitmap::GetRaw(int x, int y) const {
    const uint8_t* row = Row(y);
    switch (bitsPerPixel_) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            return (row[x >> 3] >> (7 - (x & 7))) & 1;
        case 8:
            return row[x];
        case 16:
            return static_cast<uint32_t>(row[2 * x]) | (static_cast<uint32_t>(row[2 * x + 1]) << 8);
        default:
            return static_cast<uint32_t>(row[4 * x]) | (static_cast<uint32_t>(row[4 * x + 1]) << 8) |
                   (static_cast<uint32_t>(row[4 * x + 2]) << 16);
    }
}

void GdiBitmap::PutRaw(int x, int y, uint32_t value) {
    uint8_t* row = Row(y);
    switch (bitsPerPixel_) {
        case 1: {
            const auto mask = static_cast<uint8_t>(0x80 >> (x & 7));
            if ((value & 1) != 0)
                row[x >> 3] |= mask;
            else
                row[x >> 3] &= static_cast<uint8_t>(~mask);
            break;
        }
        case 8:
            row[x] = static_cast<uint8_t>(value);
            break;
        case 16:
            row[2 * x] = static_cast<uint8_t>(value & 0xFF);
            // Bit 15 is unused in 5-5-5 and is kept clear.
            row[2 * x + 1] = static_cast<uint8_t>((value >> 8) & 0x7F);
            break;
        default:
            row[4 * x] = static_cast<uint8_t>(value);
            row[4 * x + 1] = static_cast<uint8_t>(value >> 8);
            row[4 * x + 2] = static_cast<uint8_t>(value >> 16);
            row[4 * x + 3] = 0;
            break;
    }
}

// Meant for XOR with a raw value; the mask covers just the bits that PutRaw keeps.
uint32_t GdiBitmap::InvertMask() const {
    switch (bitsPerPixel_) {
        case 1:
            return 1;
        case 8:
            return 0xFF;
        case 16:
            return 0x7FFF;
        default:
            return 0xFFFFFF;
    }
}

int GdiBitmap::SetColors(int start, int count, const RGBQUAD* colors) {
    const int size = static_cast<int>(colors_.size());
    if (colors == nullptr || start < 0 || count <= 0 || start >= size)
        return 0;
    // Subtracting from size avoids the overflow that start + count could cause. Pixels keep their
    // indices, so they take on the new colours at once.
    const int n = std::min(count, size - start);
    for (int i = 0; i < n; ++i)
        colors_[static_cast<size_t>(start + i)] = colors[i];
    return n;
}

uint8_t GdiBitmap::Nearest(COLORREF color) const {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (size_t i = 0; i < colors_.size(); ++i) {
        const int dr = colors_[i].rgbRed - GetRValue(color);
        const int dg = colors_[i].rgbGreen - GetGValue(color);
        const int db = colors_[i].rgbBlue - GetBValue(color);
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lowest index win among equal distances, including
        // duplicate entries.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<uint8_t>(best);
}

}  // namespace host::detail

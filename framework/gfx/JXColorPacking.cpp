/*
 * Describes each 16-bit layout as a shift and a width per channel, and uses that table to split
 * pixels into 8-bit channels and to move pixels between layouts. Packing writes the same positions
 * out again as masks and shifts, so a layout change has to be made in both places. The display's
 * own code has no entry in either and is refused like an unknown one.
 */
#include "framework/gfx/JXColorPacking.h"

#include "framework/gfx/JXGraphicTypes.h"

namespace {

// Field positions and widths of a layout: red, green, blue.
struct Layout {
    int shift[3];
    int width[3];
};

const Layout* LayoutOf(int32_t code) {
    static const Layout k555{{10, 5, 0}, {5, 5, 5}};
    static const Layout k655{{10, 5, 0}, {6, 5, 5}};
    static const Layout k565{{11, 5, 0}, {5, 6, 5}};
    static const Layout k556{{11, 6, 0}, {5, 5, 6}};
    switch (code) {
        case kJXColor555:
            return &k555;
        case kJXColor655:
            return &k655;
        case kJXColor565:
            return &k565;
        case kJXColor556:
            return &k556;
        default:
            return nullptr;
    }
}

}  // namespace

JXColorFormat JXColorFormat::FromCode(int32_t formatCode) {
    switch (formatCode) {
        case kJXColor4Bit:
            return {formatCode, 4};
        case kJXColor8Bit:
            return {formatCode, 8};
        case kJXColorDisplay:
        case kJXColor555:
        case kJXColor655:
        case kJXColor565:
        case kJXColor556:
            return {formatCode, 16};
        default:
            // Zero bits marks a code without a size here, kJXColorTrueColor included.
            return {formatCode, 0};
    }
}

uint16_t JXPackColor(int32_t code, uint32_t r, uint32_t g, uint32_t b) {
    // Only the low byte counts, so 256 packs as 0 instead of spilling into the neighbouring field.
    r &= 0xFF;
    g &= 0xFF;
    b &= 0xFF;
    switch (code) {
        case kJXColor555:
            return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
        case kJXColor655:
            return static_cast<uint16_t>(((r & 0xFC) << 8) | ((g & 0xF8) << 2) | (b >> 3));
        // For example 200, 100, 50 gives 0xC800 | 0x0320 | 0x0006 = 0xCB26.
        case kJXColor565:
            return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
        case kJXColor556:
            return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xF8) << 3) | (b >> 2));
        default:
            return 0;
    }
}

bool JXSplitColor(int32_t code, uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) {
    const Layout* layout = LayoutOf(code);
    if (layout == nullptr) {
        return false;
    }
    uint8_t* out[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        const uint32_t max = (1u << layout->width[i]) - 1;
        const uint32_t value = (pixel >> layout->shift[i]) & max;
        // Scaling by 255 / max lets a full field reach 255: in 5 bits, 31 gives 255 and 16 gives
        // 131. A null pointer skips that channel.
        if (out[i] != nullptr) {
            *out[i] = static_cast<uint8_t>(value * 255 / max);
        }
    }
    return true;
}

bool JXConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode) {
    const Layout* from = LayoutOf(fromCode);
    const Layout* to = LayoutOf(toCode);
    if (from == nullptr || to == nullptr) {
        return false;
    }
    if (fromCode == toCode) {
        return true;
    }
    uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        uint32_t value = (*pixel >> from->shift[i]) & ((1u << from->width[i]) - 1);
        // Widths differ by one bit at most, so a single shift is enough. Going from 5-6-5 to 5-5-5
        // and back, green 63 becomes 31 and then 62.
        if (from->width[i] < to->width[i]) {
            value <<= 1;
        } else if (from->width[i] > to->width[i]) {
            value >>= 1;
        }
        result |= value << to->shift[i];
    }
    *pixel = static_cast<uint16_t>(result);
    return true;
}

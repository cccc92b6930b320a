/*
 * Identifies a 16-bit pixel layout from its colour masks and packs 8-bit channels into it.
 */
#include "XRD/images/ImageFiles.h"

int32_t PixelLayoutOfMasks(DWORD red, DWORD green, DWORD blue) {
    if (red == 0x7C00 && green == 0x3E0 && blue == 0x1F) {
        return 1;
    }
    if (red == 0xF800 && green == 0x7E0 && blue == 0x1F) {
        return 2;
    }
    if (red == 0xF800 && green == 0x7C0 && blue == 0x3F) {
        return 3;
    }
    if (red == 0xFC00 && green == 0x3E0 && blue == 0x1F) {
        return 4;
    }
    return 0;
}

// For layout 2, 0xFF8040 gives 31 << 11, 32 << 5 and 8, together 0xFC08. An unknown layout,
// including the 0 from PixelLayoutOfMasks, gives 0.
uint16_t PackRgb(uint32_t rgb, int32_t layout) {
    const uint32_t r = (rgb >> 16) & 0xFF;
    const uint32_t g = (rgb >> 8) & 0xFF;
    const uint32_t b = rgb & 0xFF;
    switch (layout) {
        case 1:
            return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        case 2:
            return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        case 3:
            return static_cast<uint16_t>((r >> 3) << 11 | (g >> 3) << 6 | b >> 2);
        case 4:
            return static_cast<uint16_t>((r >> 2) << 10 | (g >> 3) << 5 | b >> 3);
        default:
            return 0;
    }
}

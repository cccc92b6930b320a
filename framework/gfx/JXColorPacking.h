// Packing 8-bit channels into the four 16-bit layouts, unpacking them, and converting pixels between
// layouts. Codes other than 5 to 8 are refused.
#pragma once

#include <cstdint>

// 0 for codes other than 5 to 8.
uint16_t JXPackColor(int32_t code, uint32_t red, uint32_t green, uint32_t blue);
// Each field v of n bits becomes v * 255 / (2^n - 1), truncated. False for other codes.
bool JXSplitColor(int32_t code, uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue);
// Field by field: 5 bits to 6 shifts up one (new low bit 0), 6 to 5 drops the low bit. Equal codes
// leave the pixel alone. False for other codes.
bool JXConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode);

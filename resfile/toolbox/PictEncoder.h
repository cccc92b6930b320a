// Writes 8-bit QuickDraw pictures in their stored (big-endian) form, for the content tools and the
// tests: a version 2 picture of one PackBitsRect whose rows are PackBits-packed. The row counts
// follow the decoder's rule: a byte below 249 pixels, a word from there on.
#pragma once

#include <cstdint>
#include <vector>

// QuickDraw's 16-bit colour components.
struct PictColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// PackBits: runs of three or more equal bytes as repeats, the rest as literals, at most 128 each.
std::vector<uint8_t> PackBits(const uint8_t* bytes, int32_t count);

// `pixels` holds height rows of width colour-table indexes; at most 256 colours.
std::vector<uint8_t> EncodePict8(int32_t width, int32_t height, const std::vector<PictColor>& colors,
                                 const std::vector<uint8_t>& pixels);

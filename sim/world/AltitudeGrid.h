// The terrain heights: per tile the heights of its four corners, byte 0 corner (x, y+1), byte 1
// corner (x, y), byte 2 corner (x+1, y), byte 3 corner (x+1, y+1). Read as one 32-bit value byte 0
// is the least significant, whatever the host's byte order.
#pragma once

#include <cstdint>

#include "resfile/base/Array2D.h"

class AltitudeGrid : public Array2D {
public:
    AltitudeGrid(int32_t size, const char* name) : Array2D(4, size, size, name) {}

    uint32_t GetCell(int32_t x, int32_t y) const {
        const uint8_t* c = Cell(x, y);
        return static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << 8 | static_cast<uint32_t>(c[2]) << 16 |
               static_cast<uint32_t>(c[3]) << 24;
    }
    void SetCell(int32_t x, int32_t y, uint32_t value) {
        uint8_t* c = Cell(x, y);
        c[0] = static_cast<uint8_t>(value);
        c[1] = static_cast<uint8_t>(value >> 8);
        c[2] = static_cast<uint8_t>(value >> 16);
        c[3] = static_cast<uint8_t>(value >> 24);
    }
    uint8_t GetCorner(int32_t x, int32_t y, int32_t corner) const { return Cell(x, y)[corner]; }
    void SetCorner(int32_t x, int32_t y, int32_t corner, uint8_t height) { Cell(x, y)[corner] = height; }
};

// The cell (b0, b1, b2, b3) as one value.
constexpr uint32_t AltitudeCell(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3) {
    return (b0 & 255) | (b1 & 255) << 8 | (b2 & 255) << 16 | (b3 & 255) << 24;
}

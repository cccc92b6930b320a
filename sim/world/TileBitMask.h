// A bit per tile of the 64 x 64 plot, one 64-bit row per y: the house view tests a tile with one
// bit operation. A tile off the grid reads as not set.
#pragma once

#include <cstdint>

class TileBitMask {
public:
    static constexpr int kSide = 64;

    bool IsSet(int x, int y) const { return x >= 0 && y >= 0 && x < kSide && y < kSide && ((mRows[y] >> x) & 1) != 0; }
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) {
            mRows[y] |= uint64_t{1} << x;
        }
    }
    void Clear() {
        for (uint64_t& row : mRows) {
            row = 0;
        }
    }
    void Fill() {
        for (uint64_t& row : mRows) {
            row = ~uint64_t{0};
        }
    }

private:
    uint64_t mRows[kSide] = {};
};

// The shades at the lot's tile corners, one cell a tile: cell (x, y) packs the shades of tile (x, y)'s
// corners, left in byte 0, top, right, bottom. Both shaded ground renderers fill it the same way and
// differ only in how one corner is shaded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class TileCornerShades {
public:
    static constexpr int32_t kSize = 64;

    void Allocate() { cells_.assign(static_cast<size_t>(kSize) * kSize, 0); }
    void Clear() { cells_.clear(); }
    bool IsEmpty() const { return cells_.empty(); }

    // `shadeAt(x, y)` gives the shade at the top corner of tile (x, y), asked in order of x, then y; the
    // packed cells take its low byte. Does nothing before Allocate.
    template <typename ShadeAt>
    void Build(ShadeAt&& shadeAt) {
        if (cells_.empty())
            return;
        std::fill(cells_.begin(), cells_.end(), 0u);
        for (int32_t x = 1; x <= kSize - 1; ++x) {
            for (int32_t y = 1; y <= kSize - 1; ++y)
                At(x, y) = static_cast<uint32_t>(shadeAt(x, y)) << 8;
        }
        auto top = [this](int32_t x, int32_t y) { return (At(x, y) >> 8) & 0xFFu; };
        for (int32_t x = 1; x <= kSize - 2; ++x) {
            for (int32_t y = 1; y <= kSize - 2; ++y)
                At(x, y) = top(x, y + 1) | top(x, y) << 8 | top(x + 1, y) << 16 | top(x + 1, y + 1) << 24;
        }
    }

    // 0 outside the lot or before Allocate.
    uint32_t Cell(int32_t x, int32_t y) const {
        if (cells_.empty() || x < 0 || y < 0 || x >= kSize || y >= kSize)
            return 0;
        return cells_[static_cast<size_t>(x) * kSize + y];
    }

private:
    uint32_t& At(int32_t x, int32_t y) { return cells_[static_cast<size_t>(x) * kSize + y]; }

    std::vector<uint32_t> cells_;
};

// The grass blade field by column: each column's blades in the order of their numbers, their values side
// by side so that a column's run of blades is placed and shaded in one pass the compiler can widen, and
// for every column and number the place where its blades from that number on begin, so that a tile's run
// of numbers is found in each column by one look-up.
#pragma once

#include <cstdint>
#include <vector>

class BladeLists {
public:
    // `blades` in the order of their numbers, 0 up; blades standing in column `columns` or past it are
    // left out.
    template <typename Blades>
    void Build(const Blades& blades, int32_t columns) {
        const auto count = static_cast<int32_t>(blades.size());
        count_ = count;
        std::vector<int32_t> next(static_cast<size_t>(columns) + 1, 0);
        for (const auto& blade : blades) {
            if (blade.column >= 0 && blade.column < columns)
                ++next[static_cast<size_t>(blade.column) + 1];
        }
        for (int32_t l = 0; l < columns; ++l)
            next[static_cast<size_t>(l) + 1] += next[static_cast<size_t>(l)];
        const auto total = static_cast<size_t>(next[static_cast<size_t>(columns)]);
        fraction.assign(total, 0.0f);
        displacement.assign(total, 0);
        xOffset.assign(total, 0);
        height.assign(total, 0);
        at_.assign(static_cast<size_t>(columns) * static_cast<size_t>(count + 1), 0);
        for (int32_t k = 0; k <= count; ++k) {
            for (int32_t l = 0; l < columns; ++l)
                at_[Cell(l, k)] = next[static_cast<size_t>(l)];
            if (k == count)
                break;
            const auto& blade = blades[static_cast<size_t>(k)];
            if (blade.column < 0 || blade.column >= columns)
                continue;
            const auto i = static_cast<size_t>(next[static_cast<size_t>(blade.column)]++);
            fraction[i] = blade.fraction;
            displacement[i] = blade.displacement;
            xOffset[i] = blade.xOffset;
            height[i] = blade.height;
        }
    }

    // Where the blades of `column` numbered `number` or more begin (number 0 to the field's count).
    int32_t At(int32_t column, int32_t number) const { return at_[Cell(column, number)]; }
    int32_t Begin(int32_t column) const { return At(column, 0); }
    int32_t End(int32_t column) const { return At(column, count_); }

    std::vector<float> fraction;
    std::vector<int32_t> displacement;
    std::vector<int32_t> xOffset;
    std::vector<int32_t> height;

private:
    size_t Cell(int32_t column, int32_t number) const {
        return static_cast<size_t>(column) * static_cast<size_t>(count_ + 1) + static_cast<size_t>(number);
    }

    int32_t count_ = 0;
    // (column, number), number fastest.
    std::vector<int32_t> at_;
};

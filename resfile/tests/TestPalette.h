// A palette for the toolbox tests: entry i is a colour of its own, and the nearest entry is found by
// plain distance.
#pragma once

#include <climits>
#include <vector>

#include "resfile/toolbox/ToolboxPalette.h"

class TestPalette : public ToolboxPalette {
public:
    // Entry i is (i, 255 - i, i / 2) unless colours are given for the first entries.
    explicit TestPalette(const std::vector<ToolboxColor>& first = {}) {
        for (int32_t i = 0; i < kEntryCount; ++i) {
            colors_[i] =
                i < static_cast<int32_t>(first.size())
                    ? first[static_cast<size_t>(i)]
                    : ToolboxColor{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)};
        }
    }
    ToolboxColor GetColor(int32_t index) const override { return colors_[index]; }
    uint8_t FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const override {
        ++lookups;
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < kEntryCount; ++i) {
            const int dr = colors_[i].red - red;
            const int dg = colors_[i].green - green;
            const int db = colors_[i].blue - blue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return static_cast<uint8_t>(best);
    }

    mutable int lookups = 0;

private:
    ToolboxColor colors_[kEntryCount];
};

// Installs a palette as the game palette for one scope.
class GamePaletteScope {
public:
    explicit GamePaletteScope(const ToolboxPalette* palette) : previous_(GetGamePalette()) { SetGamePalette(palette); }
    ~GamePaletteScope() { SetGamePalette(previous_); }

private:
    const ToolboxPalette* previous_;
};

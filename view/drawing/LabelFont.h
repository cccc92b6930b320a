// The small font label boxes are written in: one sheet of 256 glyph cells, 7 pixels wide and 11 high,
// rendered once on first use from "Arial" at 7 points through the host's GDI text; glyph n in cell n.
// Characters 128-255 leave their cells empty.
#pragma once

#include <cstdint>
#include <vector>

class LabelFont {
public:
    static constexpr int32_t kCellWidth = 7;
    static constexpr int32_t kCellHeight = 11;
    static constexpr int32_t kGlyphCount = 256;

    static const LabelFont& Get();

    // Whether glyph n covers pixel (x, y) of its cell; false outside the cell.
    bool IsSet(uint8_t glyph, int32_t x, int32_t y) const;

private:
    LabelFont();

    std::vector<uint8_t> cells_;  // glyph-major, row by row
};

// The grass blades of an unclipped tile of one shape, kept one array per field so that their colours are
// found eight at a time where the processor has AVX2, and drawn into the frame from the top row down.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The places of a blade field's blades in an unclipped tile of one shape. The fields are by blade number,
// each with kSpare places past the last blade so that the last blades are read a block at a time.
//
// Blades are drawn row by row rather than in the order of their numbers: a tile's rows lie a power-of-two
// pitch apart and crowd a few cache sets, so blades drawn at random rows each wait on their lines. Only
// blades that share a pixel (one column of the frame, overlapping rows) must keep the order of their
// numbers, the higher drawn last: a blade is drawn with the row of its bottom or, when a lower-numbered
// blade sharing a pixel with it is drawn with a later row, with that one's row, and within a row in the
// order of their numbers. A tile's blades are those of a run of numbers, picked from the whole order.
struct PlacedBlades {
    // Blades whose colours are found at once by the wide drawing.
    static constexpr int32_t kBlock = 8;
    static constexpr int32_t kSpare = kBlock;
    // The tallest blade, in pixel rows (the closest zoom's); a tall blade is this or one row less.
    static constexpr int32_t kTallest = 4;

    // By number: the bottom pixel's row from the tile's centre row and column from its left corner.
    std::vector<int16_t> row;
    std::vector<int16_t> x;
    // By number: the blade's rows down its column, and the shade it moves by.
    std::vector<int16_t> down;
    std::vector<int16_t> displacement;
    // By number: the blade's column, and its height in pixel rows (0 for a blade that is not drawn, its
    // column then 0).
    std::vector<int8_t> column;
    std::vector<int8_t> height;
    // A blade reaching above its column's top gives those rows the tile's depth, which the ground did not:
    // its number, the lowest such row (from the centre row), its column and how many rows. By number.
    struct Reaching {
        int32_t number;
        int16_t row;
        int16_t x;
        int16_t rows;
    };
    std::vector<Reaching> reaching;

    // In drawing order, the drawn blades' numbers, with kSpare places past the last.
    std::vector<int32_t> number;
    // By number: the offsets in the frame of each blade's bottom and top pixels from the tile's left corner
    // on its centre row, for frames `pitch` pixels a row (0 before any).
    struct Ends {
        int32_t bottom;
        int32_t top;
    };
    std::vector<Ends> ends;
    ptrdiff_t pitch = 0;

    // `count` blades not drawn.
    void Reset(size_t count);
    // Blade `k` with its bottom pixel at (x, row) from the tile's left corner and centre row.
    void Place(size_t k, int32_t row, int32_t x, int32_t down, int32_t displacement, int32_t column, int32_t height);
    // The drawing order, once every blade is placed.
    void Order();
    // The offsets for frames `rowPixels` a row, worked out again only when that changes.
    void ForPitch(ptrdiff_t rowPixels);
    size_t Count() const { return count_; }
    // Every drawn blade tall, as at the closest zoom.
    bool Tall() const { return tallPlaced_ == drawn_; }
    // The blades drawn in a tile with nothing clipped.
    size_t Drawn() const { return drawn_; }

private:
    size_t count_ = 0;
    size_t drawn_ = 0;
    size_t tallPlaced_ = 0;
};

// The tile's blade columns as its blades see them: shade and colour (8.8) at the column's top and their
// steps a row.
struct BladeStands {
    static constexpr int32_t kColumns = 32;
    alignas(32) int32_t shade[kColumns];
    alignas(32) int32_t shadeStep[kColumns];
    alignas(32) int32_t colour[kColumns];
    alignas(32) int32_t colourStep[kColumns];
};

// Where and with what a tile's placed blades are drawn.
struct BladeCanvas {
    // The frame and the depth buffer, and the offsets in them of the tile's left corner on its centre row
    // (which may lie outside them, as a tile's corners raise it).
    uint16_t* colour;
    uint16_t* depth;
    ptrdiff_t pitch;
    ptrdiff_t depthPitch;
    ptrdiff_t origin;
    ptrdiff_t depthOrigin;
    uint16_t depthValue;
    // A blade's colour is table[colour * shades + shade], shade held to [0, lastShade] after its
    // displacement and colour to [0, lastColour].
    const uint16_t* table;
    int32_t shades;
    int32_t lastShade;
    int32_t lastColour;
};

// Where in `canvas.table` the colour of a blade `down` rows into `column` lies, its shade moved by
// `displacement`.
inline int32_t BladeColourIndex(const BladeStands& stands, const BladeCanvas& canvas, int32_t column, int32_t down,
                                int32_t displacement) {
    const int32_t shade =
        std::clamp(((down * stands.shadeStep[column] + stands.shade[column]) >> 8) + displacement, 0, canvas.lastShade);
    const int32_t colour =
        std::clamp((down * stands.colourStep[column] + stands.colour[column]) >> 8, 0, canvas.lastColour);
    return colour * canvas.shades + shade;
}

namespace placed_blades {

// The `count` blades numbered from `first` on, round the field (all of them when `count` is at least the
// field's), drawn as one at a time in the order of their numbers draws them; their colours found eight at
// a time with AVX2 when `wide` and the processor has it, else one at a time. `scratch` holds the colours'
// places meanwhile. `blades` must be ordered and made for `canvas.pitch`.
void Draw(const PlacedBlades& blades, const BladeStands& stands, const BladeCanvas& canvas, int32_t first,
          int32_t count, bool wide, std::vector<int32_t>& scratch);

}  // namespace placed_blades

// The terrain's 8-bit swatches: for each ground type (a swatch row) 27 shades from dark to light,
// each shade a 4 x 2 pixel pattern (one pixel row per row parity). Swatch row r and shade k lie at
// x = 4r, y = 2k of the picture, the layout the terrain reads them in.
#pragma once

#include <cstdint>
#include <vector>

#include "resfile/toolbox/PictEncoder.h"

constexpr int32_t kSwatchShades = 27;
constexpr int32_t kSwatchCellWidth = 4;
constexpr int32_t kSwatchCellHeight = 2;
// 'PICT' 146: the smooth swatch of five ground types; 'PICT' 148: the colour swatch of eight.
constexpr int16_t kSmoothSwatchPicture = 146;
constexpr int16_t kColorSwatchPicture = 148;
constexpr int32_t kSmoothSwatchRows = 5;
constexpr int32_t kColorSwatchRows = 8;

struct GroundType {
    const char* name;
    uint8_t red, green, blue;  // the colour in full light
};

// grass, dry grass, dirt, sand, gravel, mud, clay, snow; the first five make the smooth swatch.
const std::vector<GroundType>& GroundTypes();

// The stored (big-endian) 'PICT' of the first `rows` ground types.
std::vector<uint8_t> SwatchPicture(int32_t rows);

// 'LGHT' 128: the swatch shade of a slope, 11 x 11 shades for height differences -5..5 (two unread
// bytes, the smallest difference, the count, then the rows), lit from above and to the upper left.
constexpr int16_t kSlopeShadeTable = 128;
constexpr int32_t kSlopeSmallest = -5;
constexpr int32_t kSlopeCount = 11;
std::vector<uint8_t> SlopeShadeBytes();

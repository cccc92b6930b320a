/*
 * Builds in memory the pictures of shaded ground colours and the table that picks a shade for a
 * slope. SwatchPicture gives each ground type a run of palette entries through Component, paints
 * pixels as indices into that palette and hands both to EncodePict8. SlopeShadeBytes works
 * separately, but both count shades by kSwatchShades, so its values stay within the picture's
 * shades.
 */
#include "tools/swatchmake/Swatches.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDarkest = 0.3;
constexpr double kLightest = 1.1;
// A shade's own colour, with one pixel of the next lighter shade in each row: the grain of the ground.
constexpr int kGrain[kSwatchCellHeight][kSwatchCellWidth] = {{0, 0, 1, 0}, {1, 0, 0, 0}};

// Light rises evenly from 0.3 at shade 0 to 1.1 at shade 26; the extra grain shade 27 lies
// slightly beyond. Bright colours are capped: 238 at shade 26 gives 261.8, held at 255.
// Multiplying by 0x101 repeats the byte in both halves, so 255 becomes 65535.
uint16_t Component(uint8_t full, int32_t shade) {
    const double light = kDarkest + (kLightest - kDarkest) * shade / (kSwatchShades - 1);
    const double value = std::min(255.0, std::round(full * light));
    return static_cast<uint16_t>(static_cast<int>(value) * 0x101);
}

}  // namespace

const std::vector<GroundType>& GroundTypes() {
    static const std::vector<GroundType> types = {
        {"grass", 74, 140, 48},    {"dry grass", 150, 148, 72}, {"dirt", 120, 84, 50}, {"sand", 206, 184, 130},
        {"gravel", 132, 128, 122}, {"mud", 92, 70, 52},         {"clay", 172, 96, 60}, {"snow", 228, 232, 238},
    };
    return types;
}

std::vector<uint8_t> SwatchPicture(int32_t rows) {
    // Colour (row r, shade k) is entry r * (shades + 1) + k; one more shade per row for the grain.
    std::vector<PictColor> colors;
    for (int32_t r = 0; r < rows; ++r) {
        const GroundType& g = GroundTypes()[static_cast<size_t>(r)];
        for (int32_t k = 0; k <= kSwatchShades; ++k)
            colors.push_back(PictColor{Component(g.red, k), Component(g.green, k), Component(g.blue, k)});
    }
    const int32_t width = rows * kSwatchCellWidth;
    const int32_t height = kSwatchShades * kSwatchCellHeight;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t r = x / kSwatchCellWidth;
            const int32_t k = y / kSwatchCellHeight + kGrain[y % kSwatchCellHeight][x % kSwatchCellWidth];
            // Eight rows use 8 * 28 = 224 colours, so the highest index, 7 * 28 + 27 = 223, fits a
            // byte.
            pixels[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(r * (kSwatchShades + 1) + k);
        }
    }
    return EncodePict8(width, height, colors, pixels);
}

std::vector<uint8_t> SlopeShadeBytes() {
    std::vector<uint8_t> bytes = {0, 0, static_cast<uint8_t>(static_cast<int8_t>(kSlopeSmallest)),
                                  static_cast<uint8_t>(kSlopeCount)};
    const double light[3] = {0.4 / 1.1489, 0.4 / 1.1489, 1.0 / 1.1489};
    for (int32_t i = 0; i < kSlopeCount; ++i) {
        for (int32_t j = 0; j < kSlopeCount; ++j) {
            const double a = kSlopeSmallest + i;
            const double b = kSlopeSmallest + j;
            const double length = std::sqrt(a * a + b * b + 4.0);
            const double cosine = (a * light[0] + b * light[1] + 2.0 * light[2]) / length;
            // Flat ground (a = b = 0) has cosine 0.870 and gets shade 23, close to full light. At
            // a = b = -5 the cosine is negative and is clamped to shade 0.
            const double shade = std::round((kSwatchShades - 1) * std::clamp(cosine, 0.0, 1.0));
            bytes.push_back(static_cast<uint8_t>(shade));
        }
    }
    return bytes;
}

// The game palette the scenario shell ships: the twenty system colours at the two ends, and between
// them ramps of the colours a house and its garden are drawn in (grass, wood, brick, plaster, skin,
// water, fabrics). Stored as an 8-bit BMP whose picture shows the palette, the form the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "view/palette/Palette.h"

struct PaletteColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};

// Entries 0-9 and 246-255 (Palette::kSystemColorCount at either end) belong to the system.
using GamePalette = std::array<PaletteColor, Palette::kEntryCount>;

// A named run of the palette, from its first entry, for tools that pick colours by kind.
struct PaletteRamp {
    const char* name;
    int32_t first;
    int32_t count;
};

GamePalette MakeGamePalette();
// The ramps between the system colours, in palette order; together they fill entries 10-245.
std::vector<PaletteRamp> GamePaletteRamps();
// Pixels per side of one entry's square in the palette file's picture; the picture is 16 x 16 squares,
// entry 0 at the top left, in reading order.
constexpr int32_t kPaletteSwatchSide = 8;
// An 8-bit BMP (40-byte header, all 256 colours in its colour table) picturing the palette.
std::vector<uint8_t> PaletteFileBytes(const GamePalette& palette);

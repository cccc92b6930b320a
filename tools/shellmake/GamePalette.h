// The game palette the scenario shell ships: the twenty system colours at the two ends, and between
// them ramps of the colours a house and its garden are drawn in (grass, wood, brick, plaster, skin,
// water, fabrics). Stored as a RIFF "PAL " file, the form the game's palette loader reads.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct PaletteColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};

constexpr int32_t kGamePaletteSize = 256;
// Entries 0-9 and 246-255 belong to the system.
constexpr int32_t kSystemColorCount = 10;

using GamePalette = std::array<PaletteColor, kGamePaletteSize>;

// A named run of the palette, from its first entry, for tools that pick colours by kind.
struct PaletteRamp {
    const char* name;
    int32_t first;
    int32_t count;
};

GamePalette MakeGamePalette();
// The ramps between the system colours, in palette order; together they fill entries 10-245.
std::vector<PaletteRamp> GamePaletteRamps();
// "RIFF" size "PAL " "data" size, then version 0x0300, the entry count, and red, green, blue, flags
// per entry (little-endian, as the format was defined on the PC).
std::vector<uint8_t> PaletteFileBytes(const GamePalette& palette);

/*
 * Builds a 256-entry palette from two tables of ten system colours and a table of colour ramps,
 * and pictures it as a BMP. MakeGamePalette and GamePaletteRamps walk the ramp table in the same
 * order from entry 10, so the positions the second reports are the ones the first fills. The order
 * of that table is therefore the palette's layout: moving or resizing a ramp shifts those after
 * it. PaletteFileBytes works only from the palette it is given.
 */
#include "tools/shellmake/GamePalette.h"
#include "framework/gfx/cJXBMP.h"
#include "view/palette/Palette.h"

#include <cstddef>

namespace {

// Signed and wider than a byte so that Mix can take differences; ToColor only narrows, so each
// component has to stay within 0 to 255.
struct Rgb {
    int32_t red, green, blue;
};

// The display's own twenty colours, which stay put whatever the game loads.
constexpr Rgb kLowSystemColors[Palette::kSystemColorCount] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
constexpr Rgb kHighSystemColors[Palette::kSystemColorCount] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};

// Each ramp runs from its shadow through its plain colour to its highlight, so a sprite can shade one
// material without leaving its ramp.
struct RampSource {
    const char* name;
    // At least 3: with fewer, RampColor would divide by zero in the ramp's second half.
    int32_t count;
    Rgb dark, middle, light;
};

constexpr RampSource kRamps[] = {
    {"grey", 18, {24, 24, 24}, {128, 128, 128}, {240, 240, 240}},
    {"grass", 24, {20, 48, 12}, {76, 140, 40}, {180, 220, 120}},
    {"hedge", 12, {16, 40, 24}, {40, 100, 56}, {120, 180, 120}},
    {"wood", 24, {48, 28, 12}, {140, 92, 48}, {228, 184, 128}},
    {"brick", 16, {64, 20, 12}, {160, 64, 40}, {232, 150, 120}},
    {"roof", 12, {28, 32, 44}, {80, 92, 112}, {170, 180, 200}},
    {"plaster", 16, {120, 110, 90}, {210, 196, 168}, {252, 246, 228}},
    {"skin", 16, {70, 40, 24}, {190, 130, 96}, {252, 220, 190}},
    {"water", 20, {10, 30, 70}, {60, 120, 200}, {190, 225, 250}},
    {"carpet", 12, {60, 8, 16}, {170, 30, 40}, {250, 140, 140}},
    {"gold", 16, {70, 50, 0}, {210, 170, 30}, {255, 240, 160}},
    {"teal", 12, {8, 48, 48}, {32, 130, 130}, {150, 220, 210}},
    {"violet", 12, {40, 16, 56}, {110, 60, 150}, {210, 170, 230}},
    {"orange", 12, {80, 32, 0}, {220, 110, 20}, {255, 200, 140}},
    {"sand", 14, {90, 80, 60}, {180, 164, 130}, {240, 230, 200}},
};

// Being constexpr, the sum is checked while compiling: 256 entries less 2 x 10 leaves 236, which
// is what the counts add up to. One ramp can grow only if others shrink by as much.
constexpr int32_t RampTotal() {
    int32_t total = 0;
    for (const RampSource& ramp : kRamps) {
        total += ramp.count;
    }
    return total;
}
static_assert(RampTotal() == Palette::kEntryCount - 2 * Palette::kSystemColorCount,
              "the ramps must fill the free entries");

// Blends in whole numbers. Adding steps / 2 before the division rounds to nearest as long as `to`
// is not below `from`, which holds for every ramp in the table. Step 0 gives `from` and step ==
// steps gives `to` exactly. The red of grey's second entry is 24 + (104 * 1 + 4) / 9 = 36.
uint8_t Mix(int32_t from, int32_t to, int32_t step, int32_t steps) {
    return static_cast<uint8_t>(from + ((to - from) * step + steps / 2) / steps);
}

PaletteColor ToColor(const Rgb& c) {
    return PaletteColor{static_cast<uint8_t>(c.red), static_cast<uint8_t>(c.green), static_cast<uint8_t>(c.blue), 0};
}

// Entry i along dark -> middle -> light; the second half starts on the middle colour itself.
PaletteColor RampColor(const RampSource& ramp, int32_t i) {
    const int32_t half = ramp.count / 2;
    if (i < half) {
        return PaletteColor{Mix(ramp.dark.red, ramp.middle.red, i, half),
                            Mix(ramp.dark.green, ramp.middle.green, i, half),
                            Mix(ramp.dark.blue, ramp.middle.blue, i, half), 0};
    }
    // One less than the entries left, so that the last entry is the highlight itself: grey has 18
    // entries, half is 9 and steps is 8, so entry 17 takes step 8 of 8. The first half divides by
    // its full length and stops one step short of the middle colour, which is thus not stored
    // twice.
    const int32_t steps = ramp.count - 1 - half;
    const int32_t step = i - half;
    return PaletteColor{Mix(ramp.middle.red, ramp.light.red, step, steps),
                        Mix(ramp.middle.green, ramp.light.green, step, steps),
                        Mix(ramp.middle.blue, ramp.light.blue, step, steps), 0};
}

void PutLittle16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLittle32(std::vector<uint8_t>& out, uint32_t value) {
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

}  // namespace

GamePalette MakeGamePalette() {
    GamePalette palette{};
    for (int32_t i = 0; i < Palette::kSystemColorCount; ++i) {
        palette[static_cast<size_t>(i)] = ToColor(kLowSystemColors[i]);
        palette[static_cast<size_t>(Palette::kEntryCount - Palette::kSystemColorCount + i)] =
            ToColor(kHighSystemColors[i]);
    }
    // Runs on across the ramps and ends at 246, where the high system colours begin.
    int32_t at = Palette::kSystemColorCount;
    for (const RampSource& ramp : kRamps) {
        for (int32_t i = 0; i < ramp.count; ++i) {
            palette[static_cast<size_t>(at++)] = RampColor(ramp, i);
        }
    }
    return palette;
}

std::vector<PaletteRamp> GamePaletteRamps() {
    std::vector<PaletteRamp> ramps;
    int32_t at = Palette::kSystemColorCount;
    for (const RampSource& ramp : kRamps) {
        // The name points to a string literal, so it stays valid after the table of ramps is gone.
        ramps.push_back(PaletteRamp{ramp.name, at, ramp.count});
        at += ramp.count;
    }
    return ramps;
}

std::vector<uint8_t> PaletteFileBytes(const GamePalette& palette) {
    constexpr uint32_t kSide = 16 * kPaletteSwatchSide;  // a multiple of 4: rows need no padding
    constexpr uint32_t kPixelsOffset = kBMPFileHeaderSize + kBMPInfoHeaderSize + 4 * Palette::kEntryCount;
    std::vector<uint8_t> out = {'B', 'M'};
    PutLittle32(out, kPixelsOffset + kSide * kSide);
    PutLittle32(out, 0);
    PutLittle32(out, kPixelsOffset);
    // Header size, width and height. A positive height means rows stored from the bottom up, which
    // the pixel loop has to match.
    for (uint32_t value : {kBMPInfoHeaderSize, kSide, kSide}) {
        PutLittle32(out, value);
    }
    PutLittle16(out, 1);  // planes
    PutLittle16(out, 8);  // bits per pixel
    // In order: no compression, bytes of pixels, pixels per metre across and down, colours in the
    // table, and 0 for all of them being important.
    for (uint32_t value : {0u, kSide * kSide, 2835u, 2835u, static_cast<uint32_t>(Palette::kEntryCount), 0u}) {
        PutLittle32(out, value);
    }
    // A BMP colour table holds blue first and a zero fourth byte, so the palette's own flags are
    // not written.
    for (const PaletteColor& c : palette) {
        out.insert(out.end(), {c.blue, c.green, c.red, 0});
    }
    // Rows bottom-up.
    for (int32_t y = static_cast<int32_t>(kSide) - 1; y >= 0; --y) {
        // y counts from the picture's top, so entry 0 lands at the top left although its rows are
        // written last. At y = 20, x = 50 the entry is 20 / 8 * 16 + 50 / 8 = 38.
        for (uint32_t x = 0; x < kSide; ++x) {
            out.push_back(
                static_cast<uint8_t>((y / kPaletteSwatchSide) * 16 + static_cast<int32_t>(x) / kPaletteSwatchSide));
        }
    }
    return out;
}

// Mixing one colour into one 16-bit pixel, a routine per layout, and the process-wide choice of the
// routine that suits the display (made once at start-up so that line drawing never tests a format).
#pragma once

#include <cstdint>

using JXBlendPixelRoutine = void (*)(uint16_t* pixel, uint32_t color, float alpha);

// Each field: round(colour × alpha + pixel × (1 − alpha)) on the field in place, ties to even, masked.
void BlendPixel555(uint16_t* pixel, uint32_t color, float alpha);
void BlendPixel655(uint16_t* pixel, uint32_t color, float alpha);
void BlendPixel565(uint16_t* pixel, uint32_t color, float alpha);
void BlendPixel556(uint16_t* pixel, uint32_t color, float alpha);

// The routine for a layout code; 5-5-5 for every code other than 6 to 8.
JXBlendPixelRoutine BlendPixelRoutineFor(int32_t code);
// Null until SelectPixelBlendRoutine has run.
JXBlendPixelRoutine GetPixelBlendRoutine();
// Chooses by the layout of a test buffer made on the display, and records whether the display can do
// depth-tested blits. Run by the graphic system after the display mode is set.
void SelectPixelBlendRoutine();
bool HasNoDepthBlits();

// The three field masks (red, green, blue) of a 16-bit layout; false for other codes.
bool BlendMasksFor(int32_t code, uint32_t masks[3]);

// Round to nearest, ties to even, without a library call (valid far beyond 16-bit pixel values).
inline double JXRoundEven(double value) {
    constexpr double kMagic = 6755399441055744.0;  // 1.5 × 2^52
    const double shifted = value + kMagic;
    return shifted - kMagic;
}

// Where the glyphs of a rasterised font lie in its glyph image: the image's size for a set of glyph
// widths, and each glyph's rectangle, laid left to right in rows that wrap before the right edge.
#pragma once

#include <cstdint>
#include <span>

#include "framework/gfx/cJXFont.h"

struct JXGlyphImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The image for glyphs of these widths in rows of cellHeight + 1 pixels. Glyph sets that fit one row of
// at most 500 pixels get a one-row image; larger ones wrap in an image 512 wide, or, when their rows
// would not fit the largest surface the display makes (or their widest glyph leaves no room in a row
// of 512), in the narrowest wider image (in steps of 512) whose rows do. False when no image within
// the largest surface holds them, or when cellHeight is negative.
bool PlanGlyphImage(std::span<const int> widths, int32_t cellHeight, JXGlyphImageSize* size);

// Fills each glyph's rectangle (and an advance of its width) for an image of that width: a glyph that
// would reach the right edge starts the next row at the left.
void LayOutGlyphs(std::span<const int> widths, int32_t cellHeight, int32_t imageWidth, JXGlyph* table);

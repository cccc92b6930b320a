#include "framework/gfx/JXGlyphLayout.h"

#include <algorithm>

#include "host/DirectDraw.h"

namespace {

// Glyph sets whose widths add up to at most this, less the widest glyph, stay one row.
constexpr int64_t kOneRowLimit = 500;
// Larger sets wrap in an image this wide (or a multiple of it), of which a row is counted as filled
// up to this many pixels less the widest glyph, so that the row count never falls short.
constexpr int32_t kImageWidth = 512;
constexpr int32_t kRowFill = 510;
// The one-row image has this many pixels to spare after the last glyph.
constexpr int64_t kOneRowSpare = 4;

}  // namespace

bool PlanGlyphImage(std::span<const int> widths, int32_t cellHeight, JXGlyphImageSize* size) {
    if (cellHeight < 0)
        return false;
    int64_t total = 0;
    int64_t widest = 0;
    for (const int w : widths) {
        total += std::max(w, 0);
        widest = std::max<int64_t>(widest, w);
    }
    const int64_t largest = host::kLargestSurfaceSide;
    const int64_t rowHeight = int64_t{cellHeight} + 1;
    if (rowHeight > largest)
        return false;
    if (total <= kOneRowLimit - widest) {
        *size = JXGlyphImageSize{static_cast<int32_t>(total + kOneRowSpare), static_cast<int32_t>(rowHeight)};
        return true;
    }
    // A row of 512 with room for the widest glyph first, as every ordinary font gets. A glyph as wide as
    // the row's fill leaves no room in it (the row count would divide by zero), and fonts from about 200
    // pixels need more rows than the tallest surface holds: rather than making no font, both widen the
    // image until its rows fit.
    for (int64_t width = kImageWidth; width <= largest; width += kImageWidth) {
        const int64_t room = width - (kImageWidth - kRowFill) - widest;
        if (room <= 0)
            continue;
        const int64_t height = (total / room + 1) * rowHeight;
        if (height <= largest) {
            *size = JXGlyphImageSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
            return true;
        }
    }
    return false;
}

void LayOutGlyphs(std::span<const int> widths, int32_t cellHeight, int32_t imageWidth, JXGlyph* table) {
    int32_t x = 0;
    int32_t y = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        const int32_t w = widths[c];
        if (x + w >= imageWidth) {
            x = 0;
            y += cellHeight + 1;
        }
        table[c] = JXGlyph{x, y, x + w, y + cellHeight + 1, w};
        x += w;
    }
}

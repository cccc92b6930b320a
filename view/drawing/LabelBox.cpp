/*
 * Computes a label's box from its text length, then fills the visible part pixel by pixel, asking
 * the label font whether each pixel is ink. The box is returned unclipped, even when there is no
 * buffer or palette to draw with.
 */
#include "view/drawing/LabelBox.h"

#include <algorithm>

#include "view/drawing/LabelFont.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"
#include "view/sprites/SpriteBlitters.h"

namespace {

constexpr int32_t kBoxIndex = 255;
constexpr int32_t kInkIndex = 0;
constexpr int32_t kPadding = 4;     // box height beyond the glyphs
constexpr int32_t kSideMargin = 6;  // box width beyond the glyph cells
constexpr int32_t kGlyphGap = 1;

}  // namespace

DrawRect DrawLabelBox(int32_t x, int32_t y, int32_t zoom, ConstPStr text, int32_t raise) {
    // The text is a Pascal string: byte 0 holds the length and the characters start at byte 1.
    // Null counts as empty and still gives a box 6 pixels wide.
    const int32_t n = text != nullptr ? text[0] : 0;
    DrawRect box;
    box.top = y - (raise << (zoom + 1));
    box.bottom = box.top + LabelFont::kCellHeight + kPadding;
    // Five characters give 5 * 8 + 6 = 46 pixels, so the box runs from x - 23 to x + 23.
    const int32_t width = n * (LabelFont::kCellWidth + kGlyphGap) + kSideMargin;
    box.left = x - width / 2;
    box.right = x + width / 2;

    const SpriteBlitTarget& target = GetSpriteBlitTarget();
    PalWrap* palette = GetGameColors().GetDefaultPalette();
    if (target.colour == nullptr || palette == nullptr) {
        return box;
    }
    const uint16_t* colours = palette->GetShadedTable(1.0f);
    const int32_t left = std::max({box.left, 0, static_cast<int32_t>(target.clip.left)});
    const int32_t top = std::max({box.top, 0, static_cast<int32_t>(target.clip.top)});
    const int32_t right = std::min({box.right, target.width, static_cast<int32_t>(target.clip.right)});
    const int32_t bottom = std::min({box.bottom, target.height, static_cast<int32_t>(target.clip.bottom)});
    const LabelFont& font = LabelFont::Get();
    for (int32_t py = top; py < bottom; ++py) {
        // The pitch counts bytes, so the row is found through a byte pointer.
        auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(target.colour) + py * target.colourPitch);
        for (int32_t px = left; px < right; ++px) {
            // Which glyph cell (if any) the pixel lies in.
            const int32_t gx = px - (box.left + 3);
            const int32_t gy = py - (box.top + 2);
            // Division truncates towards zero, so without the test the margin's gx of -1 to -3
            // would count as glyph 0.
            const int32_t i = gx >= 0 ? gx / (LabelFont::kCellWidth + kGlyphGap) : -1;
            // For gx = 17 the cell is 17 / 8 = 2 and the column 1, so the third character is
            // asked. Column 7 is the gap, which the font answers as not set.
            const bool ink =
                i >= 0 && i < n && font.IsSet(text[1 + i], gx - i * (LabelFont::kCellWidth + kGlyphGap), gy);
            row[px] = colours[ink ? kInkIndex : kBoxIndex];
        }
    }
    return box;
}

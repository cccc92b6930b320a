/*
 * Lists the looks of each kind of panel control and paints them side by side into one strip.
 * ButtonStrip places the cells from left to right in list order, so reordering a list moves states
 * in the finished picture. Within a cell it paints the face, then the icon, then the outline and
 * the greying.
 */
#include "tools/bmpmake/ButtonCells.h"

#include "tools/bmpmake/Shapes.h"

namespace bmpmake {

std::vector<CellLook> GridButtonCells(int32_t columns) {
    std::vector<CellLook> cells = {{}, {.chosen = true}, {.lit = true}, {.chosen = true, .lit = true}};
    if (columns > 4) {
        cells.push_back({.disabled = true});
        cells.push_back({.chosen = true, .disabled = true});
    }
    return cells;
}

std::vector<CellLook> ToggleCells() {
    return {{.disabled = true},
            {},
            {.chosen = true},
            {.pressed = true},
            {.pressed = true, .chosen = true},
            {.chosen = true, .disabled = true}};
}

std::vector<CellLook> PushCells() {
    return {{.disabled = true}, {}, {.pressed = true}, {.lit = true}};
}

Image ButtonStrip(int32_t width, int32_t height, const std::vector<CellLook>& cells, Rgb face, const IconDrawer& icon) {
    Image strip(width, height, kKey);
    const int32_t count = static_cast<int32_t>(cells.size());
    // The list must not be empty, because its size is the divisor. The remainder is dropped: 6
    // cells in 100 pixels are 16 wide, and the last 4 columns keep kKey.
    const int32_t cell = width / count;
    // The icon is drawn once on a kKey ground, so the copy below can skip the pixels it left
    // alone.
    Image drawn(cell, height, kKey);
    icon(drawn, 0, 0, cell, height);
    for (int32_t i = 0; i < count; ++i) {
        const CellLook& look = cells[static_cast<size_t>(i)];
        Rgb shade = look.chosen ? Mix(face, Rgb{255, 214, 96}, 110) : face;
        if (look.lit)
            shade = Shade(shade, 28);
        const int32_t left = i * cell;
        BevelBox(strip, left, 0, cell, height, shade, !(look.pressed || look.chosen));
        const int32_t shift = look.pressed ? 1 : 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < cell; ++x) {
                const Rgb& p = drawn.At(x, y);
                // The icon stays inside the cell's bevel.
                if (!(p == kKey) && x + shift >= 1 && x + shift < cell - 1 && y + shift >= 1 && y + shift < height - 1)
                    strip.Plot(left + x + shift, y + shift, p);
            }
        }
        if (look.chosen)
            Outline(strip, left + 1, 1, left + cell - 1, height - 1, Rgb{255, 236, 150});
        // Greying comes last so that it also covers the tint, icon and outline.
        if (look.disabled)
            Grey(strip, left, 0, left + cell, height);
    }
    return strip;
}

}  // namespace bmpmake

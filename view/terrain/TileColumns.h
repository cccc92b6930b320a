// The walk of the shaded ground renderers over a tile: 4-pixel columns from the left corner to the
// top and bottom edges and from the right corner back, each with its top row, its row count and two
// quantities (a shade and a colour, 8.8 fixed point) stepped from the corners toward the top and bottom
// corners. Columns outside the clip's columns are walked but not handed on.
#pragma once

#include <algorithm>
#include <cstdint>

#include "resfile/toolbox/MacRect.h"
#include "view/terrain/cTerrainRenderer.h"

struct TileColumn {
    int32_t x;
    int32_t top;
    int32_t rows;
    int32_t shade;
    int32_t shadeStep;
    int32_t colour;
    int32_t colourStep;
    // The column's number from the tile's left edge.
    int32_t column;
};

// `shades` and `colours`: the four corners' values in 8.8 (left, top, right, bottom). `draw` takes
// each TileColumn inside the clip's columns.
template <typename Draw>
void WalkTileColumns(int32_t left, int32_t centreY, uint32_t corners, const int32_t (&shades)[4],
                     const int32_t (&colours)[4], int32_t zoom, bool clipped, const MacRect& clip, Draw&& draw) {
    const int32_t s = zoom + 1;
    const int32_t half = 8 << zoom;
    const int32_t c0 = Corner(corners, 0), c1 = Corner(corners, 1), c2 = Corner(corners, 2), c3 = Corner(corners, 3);
    const int32_t s0 = shades[0], s1 = shades[1], s2 = shades[2], s3 = shades[3];
    const int32_t k0 = colours[0], k1 = colours[1], k2 = colours[2], k3 = colours[3];
    int32_t first = 0;
    int32_t end = 2 * half;
    if (clipped || left < clip.left || left + 2 * half > clip.right) {
        if (left < clip.left)
            first = (clip.left - left + 3) & ~3;
        end = std::min(end, ((clip.right - left) / 4) * 4);
    }
    auto column = [&](int32_t offset, int32_t top, int32_t rows, int32_t topShade, int32_t bottomShade,
                      int32_t topColour, int32_t bottomColour) {
        if (offset < first || offset + 4 > end || rows <= 0)
            return;
        draw(TileColumn{left + offset, top, rows, topShade, (bottomShade - topShade) / rows, topColour,
                        (bottomColour - topColour) / rows, offset / 4});
    };
    // Left half, from the left corner towards the top and bottom corners.
    int32_t top = centreY - (c0 << s);
    int32_t rows = c0 - c3 + 2;
    int32_t topShade = s0, bottomShade = s0, topColour = k0, bottomColour = k0;
    for (int32_t offset = 0; offset < half; offset += 4) {
        column(offset, top, rows, topShade, bottomShade, topColour, bottomColour);
        rows += c1 - c3 + 4;
        top += c0 - c1 - 2;
        topShade += (s1 - s0) >> s;
        bottomShade += (s3 - s0) >> s;
        topColour += (k1 - k0) >> s;
        bottomColour += (k3 - k0) >> s;
    }
    // Right half, from the right corner leftwards.
    top = centreY - (c2 << s);
    rows = c2 - c3 + 2;
    topShade = bottomShade = s2;
    topColour = bottomColour = k2;
    for (int32_t offset = 2 * half - 4; offset >= half; offset -= 4) {
        topShade += (s1 - s2) >> s;
        bottomShade += (s3 - s2) >> s;
        topColour += (k1 - k2) >> s;
        bottomColour += (k3 - k2) >> s;
        column(offset, top, rows, topShade, bottomShade, topColour, bottomColour);
        rows += c1 - c3 + 4;
        top += c2 - c1 - 2;
    }
}

// The clip held to the drawing target's bounds.
inline MacRect ClipInsideTarget(MacRect clip, int32_t width, int32_t height) {
    clip.left = static_cast<int16_t>(std::max<int32_t>(clip.left, 0));
    clip.top = static_cast<int16_t>(std::max<int32_t>(clip.top, 0));
    clip.right = static_cast<int16_t>(std::min<int32_t>(clip.right, width));
    clip.bottom = static_cast<int16_t>(std::min<int32_t>(clip.bottom, height));
    return clip;
}

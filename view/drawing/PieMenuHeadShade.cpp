/*
 * Darkens a disc of the locked target around a head. Pixels beyond the shade's depth become a dark
 * grey made from their own brightness, and in the outer ring that grey is blended back towards the
 * original colour. Distances are compared as squares, so no root is needed.
 */
#include "view/drawing/PieMenuHeadShade.h"

#include <algorithm>
#include <cstddef>

#include "view/palette/ColorTables.h"
#include "view/sprites/SpriteBlitters.h"

JXRect ShadeHeadDisc(const SpriteBlitTarget& target, int32_t x, int32_t y, int32_t radius) {
    const JXRect r = target.Inside(JXRect{x - radius, y - radius, x + radius, y + radius});
    if (target.colour == nullptr || target.depth == nullptr || radius <= 0 || r.left >= r.right || r.top >= r.bottom)
        return JXRect{0, 0, 0, 0};
    const int64_t outer = static_cast<int64_t>(radius) * radius;
    // A radius of 30 gives an inner radius of 20, so the squares are 400 and 900.
    const int64_t innerRadius = radius - radius / 3;
    const int64_t inner = innerRadius * innerRadius;
    for (int32_t row = r.top; row < r.bottom; ++row) {
        uint16_t* colour = target.ColourRow(row);
        const uint16_t* depth = target.DepthRow(row);
        for (int32_t column = r.left; column < r.right; ++column) {
            const int64_t dx = column - x;
            const int64_t dy = row - y;
            const int64_t d = dx * dx + dy * dy;
            if (depth[column] <= kHeadShadeDepth || d >= outer)
                continue;
            const uint32_t rgb = ConvertPixelToRGB(colour[column]);
            const int32_t channels[3] = {static_cast<int32_t>((rgb >> 16) & 0xFF),
                                         static_cast<int32_t>((rgb >> 8) & 0xFF), static_cast<int32_t>(rgb & 0xFF)};
            // Half the average brightness plus 8: black gives 8 and white 127 + 8 = 135, so the
            // grey needs no clamp.
            const int32_t grey = (channels[0] + channels[1] + channels[2]) / 6 + 8;
            int32_t shaded[3] = {grey, grey, grey};
            // Between the inner and the outer circle the grey fades into the picture; the ring is only
            // reached when it has a width, so the division has one.
            if (d > inner) {
                // The picture's share grows with the squared distance: with squares 400 and 900, d
                // = 650 gives 250 * 256 / 500 = 128, about half. The weights add up to 255, so the
                // blend stays within a byte.
                const auto e = static_cast<int32_t>(std::clamp<int64_t>((d - inner) * 256 / (outer - inner), 0, 255));
                for (int i = 0; i < 3; ++i)
                    shaded[i] = (grey * (255 - e) + channels[i] * e) / 256;
            }
            colour[column] = ConvertRGBToPixel(static_cast<uint32_t>(shaded[0] << 16 | shaded[1] << 8 | shaded[2]));
        }
    }
    return r;
}

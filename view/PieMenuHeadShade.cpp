/*
 * Turns a disc of the 16-bit picture into a dim grey, with a rim that fades back into the picture,
 * and returns the clipped square it worked on. The depth buffer is only read, to decide which
 * pixels are shaded. Distances are compared squared, so no square root is taken.
 */
#include "view/PieMenuHeadShade.h"

#include <algorithm>
#include <cstddef>

#include "view/ColorTables.h"
#include "view/SpriteBlitters.h"

JXRect ShadeHeadDisc(const SpriteBlitTarget& target, int32_t x, int32_t y, int32_t radius) {
    JXRect r{x - radius, y - radius, x + radius, y + radius};
    // The square is cut to the surface as well as to the clip, since rows and columns index the
    // buffers directly.
    r.left = std::max({r.left, static_cast<int32_t>(target.clip.left), 0});
    r.top = std::max({r.top, static_cast<int32_t>(target.clip.top), 0});
    r.right = std::min({r.right, static_cast<int32_t>(target.clip.right), target.width});
    r.bottom = std::min({r.bottom, static_cast<int32_t>(target.clip.bottom), target.height});
    if (target.colour == nullptr || target.depth == nullptr || radius <= 0 || r.left >= r.right || r.top >= r.bottom)
        return JXRect{0, 0, 0, 0};
    const int64_t outer = static_cast<int64_t>(radius) * radius;
    // Radius 30 gives an inner radius of 20, so the squared limits are 400 and 900. Radii 1 and 2
    // give equal limits and so no ring.
    const int64_t innerRadius = radius - radius / 3;
    const int64_t inner = innerRadius * innerRadius;
    for (int32_t row = r.top; row < r.bottom; ++row) {
        // Pitches count bytes, so the row is found through a byte pointer.
        auto* colour = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(target.colour) +
                                                   static_cast<ptrdiff_t>(row) * target.colourPitch);
        const auto* depth = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(target.depth) +
                                                              static_cast<ptrdiff_t>(row) * target.depthPitch);
        for (int32_t column = r.left; column < r.right; ++column) {
            const int64_t dx = column - x;
            const int64_t dy = row - y;
            const int64_t d = dx * dx + dy * dy;
            if (depth[column] <= kHeadShadeDepth || d >= outer)
                continue;
            const uint32_t rgb = ConvertPixelToRGB(colour[column]);
            const int32_t channels[3] = {static_cast<int32_t>((rgb >> 16) & 0xFF),
                                         static_cast<int32_t>((rgb >> 8) & 0xFF), static_cast<int32_t>(rgb & 0xFF)};
            // Half the mean of the channels plus 8: white gives 765 / 6 + 8 = 135, so the result
            // fits a byte.
            const int32_t grey = (channels[0] + channels[1] + channels[2]) / 6 + 8;
            int32_t shaded[3] = {grey, grey, grey};
            // Between the inner and the outer circle the grey fades into the picture; the ring is only
            // reached when it has a width, so the division has one.
            if (d > inner) {
                // With limits 400 and 900, d = 650 gives e = 128, close to an even mix of grey and
                // picture.
                const auto e = static_cast<int32_t>(std::clamp<int64_t>((d - inner) * 256 / (outer - inner), 0, 255));
                for (int i = 0; i < 3; ++i)
                    shaded[i] = (grey * (255 - e) + channels[i] * e) / 256;
            }
            colour[column] = ConvertRGBToPixel(static_cast<uint32_t>(shaded[0] << 16 | shaded[1] << 8 | shaded[2]));
        }
    }
    return r;
}

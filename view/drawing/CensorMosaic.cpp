/*
 * Pixelates a screen box in the locked target, block by block. Each block is read twice: the first
 * pass sums the channels of the pixels deep enough to take part, the second writes one jittered
 * average back to the same pixels. Depth is only read, so both passes pick the same pixels.
 */
#include "view/drawing/CensorMosaic.h"

#include <algorithm>

#include "view/palette/ColorTables.h"
#include "view/sprites/SpriteBlitters.h"

// A zoom outside 1..3 counts as the nearest of them: zoom 0 gives 4, zoom 5 gives 16.
int32_t MosaicMargin(int32_t zoom) {
    return 2 << std::clamp(zoom, 1, 3);
}

void PixelateBox(const SpriteBlitTarget& target, const JXRect& box, uint16_t nearest,
                 const std::function<uint32_t()>& random) {
    if (target.colour == nullptr || target.depth == nullptr)
        return;
    // What is nearer than the person hides it: it keeps its colour and stays out of the average.
    const uint16_t nearestTaken = std::max(static_cast<uint16_t>(kMosaicDepth + 1), nearest);
    const JXRect r = target.Inside(box);
    // Blocks are counted from the clipped corner, and those at the right and bottom edges may be
    // smaller than 8 x 8.
    for (int32_t top = r.top; top < r.bottom; top += kMosaicBlock) {
        const int32_t bottom = std::min(top + kMosaicBlock, r.bottom);
        for (int32_t left = r.left; left < r.right; left += kMosaicBlock) {
            const int32_t right = std::min(left + kMosaicBlock, r.right);
            uint32_t sum[3] = {0, 0, 0};
            uint32_t count = 0;
            for (int32_t y = top; y < bottom; ++y) {
                for (int32_t x = left; x < right; ++x) {
                    if (target.DepthRow(y)[x] < nearestTaken)
                        continue;
                    const uint32_t rgb = ConvertPixelToRGB(target.ColourRow(y)[x]);
                    sum[0] += (rgb >> 16) & 0xFF;
                    sum[1] += (rgb >> 8) & 0xFF;
                    sum[2] += rgb & 0xFF;
                    ++count;
                }
            }
            // No deep pixel in this block: nothing to average, nothing to change.
            if (count == 0)
                continue;
            uint32_t channels[3];
            for (int i = 0; i < 3; ++i) {
                // Moves the channel by -8 to 7. An average of 3 with a draw of 0 gives -5, which
                // the clamp turns to 0; unclamped it would spill into the other channels when
                // packed.
                const auto jitter = static_cast<int32_t>(random() & 15) - 8;
                channels[i] = static_cast<uint32_t>(std::clamp(static_cast<int32_t>(sum[i] / count) + jitter, 0, 255));
            }
            const uint16_t pixel = ConvertRGBToPixel(channels[0] << 16 | channels[1] << 8 | channels[2]);
            for (int32_t y = top; y < bottom; ++y) {
                for (int32_t x = left; x < right; ++x) {
                    if (target.DepthRow(y)[x] >= nearestTaken)
                        target.ColourRow(y)[x] = pixel;
                }
            }
        }
    }
}

/*
 * Finds the palette entry closest to a colour by a linear scan with weighted squared differences.
 */
#include "framework/gfx/cQLPalette.h"

uint32_t cQLPalette::FindNearest(uint8_t red, uint8_t green, uint8_t blue) {
    uint32_t best = 0;
    int64_t bestDistance = -1;
    const uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        if (!GetEntry(i, &r, &g, &b))
            break;
        const int64_t dr = int64_t{r} - red;
        const int64_t dg = int64_t{g} - green;
        const int64_t db = int64_t{b} - blue;
        const int64_t distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // A negative best means none yet. Being 10 off costs 400 in green but 200 in blue.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

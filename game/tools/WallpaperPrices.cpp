/*
 * A bounds-checked table lookup, so a negative id costs nothing too.
 */
#include "game/tools/WallpaperPrices.h"

const int32_t kWallpaperPrices[kWallpaperPriceCount] = {0, 6, 4, 4, 6, 4, 6, 4, 4};

int32_t WallpaperPrice(int32_t id) {
    return id >= 0 && id < kWallpaperPriceCount ? kWallpaperPrices[id] : 0;
}

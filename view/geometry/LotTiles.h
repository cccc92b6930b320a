// The lot's square of tiles as the view sees it. Its rim of one tile is never drawn or picked; world
// points count 16 to a tile.
#pragma once

#include <cstdint>

constexpr int32_t kLotTiles = 64;

inline bool IsInnerTile(int32_t x, int32_t y) {
    return x >= 1 && y >= 1 && x <= kLotTiles - 2 && y <= kLotTiles - 2;
}

inline bool IsWorldPointOnLot(int32_t v, int32_t h) {
    const int32_t x = h >> 4;
    const int32_t y = v >> 4;
    return x >= 0 && y >= 0 && x < kLotTiles && y < kLotTiles;
}

// A tile of the sample lot by its column and row, for the tests that send people about the lot.
#pragma once

#include <cstdint>

#include "sim/object/cXObject.h"

// The game runs 30 ticks to the game minute.
inline constexpr int32_t kTicksPerGameMinute = 30;

struct Tile {
    int x;
    int y;
};

inline WorldPoint TileCentre(Tile tile) {
    return WorldPoint{.v = static_cast<int16_t>(tile.y * 16 + 8), .h = static_cast<int16_t>(tile.x * 16 + 8)};
}

inline bool On(const cXObject* object, Tile tile) {
    return object->GetPosition().h >> 4 == tile.x && object->GetPosition().v >> 4 == tile.y;
}

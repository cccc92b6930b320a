// How near an object a person must be to be using it: as near as the walk to use it brings them. The walk
// chooses a place among the object's routing slots, at most their greatest proximity away in tiles (a
// television or a clock is used from two tiles off), so that is the object's reach; an object without
// such slots is used from a tile beside it, the diagonal ones too.
#pragma once

#include <algorithm>
#include <numbers>
#include <vector>

#include "sim/object/RoutingSlot.h"
#include "sim/object/RoutingSlotFlags.h"
#include "sim/world/CTilePt.h"

// Slack beyond the slot's place, in tiles: a person stands at the middle of a tile, not on its edge.
constexpr float kUseReachMarginTiles = 0.5f;
// A tile beside the object, a diagonal one too.
constexpr float kBesideTiles = std::numbers::sqrt2_v<float>;
// A walk to any side of the object (a chat's walk up to the other) ends one or two tiles off.
constexpr float kAnySideTiles = 2.0f;

// The farthest in tiles the walk to use an object may leave the person from it.
inline float UseReachTiles(const std::vector<RoutingSlot>& slots) {
    float tiles = kBesideTiles;
    for (const RoutingSlot& slot : slots) {
        if ((slot.flags & kRoutingSlotDirectionBits) != 0)
            tiles = std::max(tiles, static_cast<float>(slot.maxProximity));
    }
    return tiles + kUseReachMarginTiles;
}

// Whether a person at `person` is within use of an object at `object` with these routing slots, or of
// any of `more` (the whole object's when `object` is one of its parts).
inline bool WithinUseReach(const WorldPoint& person, const WorldPoint& object, const std::vector<RoutingSlot>& slots,
                           const std::vector<RoutingSlot>& more = {}) {
    return TilesBetween(person, object) <= std::max(UseReachTiles(slots), UseReachTiles(more));
}

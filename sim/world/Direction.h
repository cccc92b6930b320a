// The eight facings of the plot and the facing that points along an offset.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "sim/world/CTilePt.h"

// 0 north (decreasing v), clockwise to 7 north-west.
enum Direction : int16_t {
    kDirNorth = 0,
    kDirNorthEast = 1,
    kDirEast = 2,  // increasing h
    kDirSouthEast = 3,
    kDirSouth = 4,
    kDirSouthWest = 5,
    kDirWest = 6,
    kDirNorthWest = 7,
};

// One tile's step toward each facing, in world units along v and along h.
inline constexpr int32_t kFacingStepV[8] = {-kWorldUnitsPerTile, -kWorldUnitsPerTile, 0, kWorldUnitsPerTile,
                                            kWorldUnitsPerTile,  kWorldUnitsPerTile,  0, -kWorldUnitsPerTile};
inline constexpr int32_t kFacingStepH[8] = {0, kWorldUnitsPerTile,  kWorldUnitsPerTile,  kWorldUnitsPerTile,
                                            0, -kWorldUnitsPerTile, -kWorldUnitsPerTile, -kWorldUnitsPerTile};

// The facing toward an offset (dh, dv) in sixteenths of a tile. The offset is straight along v when |dv|
// is more than twice |dh|, diagonal when |dv| is at least half |dh|, and straight along h otherwise.
inline int16_t DirectionOfOffset(int32_t dh, int32_t dv) {
    const int32_t a = std::abs(dh);
    const int32_t b = std::abs(dv);
    int16_t direction = b > 2 * a ? kDirSouth : (b >= (a >> 1) ? kDirSouthEast : kDirEast);
    if (dh < 0 && direction != kDirSouth) {
        direction = direction == kDirEast ? kDirWest : kDirSouthWest;
    }
    if (dv < 0) {
        switch (direction) {
            case kDirSouthEast:
                return kDirNorthEast;
            case kDirSouth:
                return kDirNorth;
            case kDirSouthWest:
                return kDirNorthWest;
            default:
                break;
        }
    }
    return direction;
}

// The centre of a tile as a world point (sixteenths of a tile), for tests that place objects.
#pragma once

#include "sim/world/CTilePt.h"

inline WorldPoint TileCentre(int x, int y) {
    WorldPoint point;
    point.h = x * 16 + 8;
    point.v = y * 16 + 8;
    return point;
}

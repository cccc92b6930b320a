/*
 * Turns tile positions by quarter turns within a square and tests them against the playable area.
 * RotateTileCoords holds the rule; BuildTileRotationTable runs it over the 64 by 64 plot once, and
 * CTilePt::Rotate takes the stored result when it can and computes it otherwise.
 */
#include "sim/world/CTilePt.h"

const CTilePt kTileDirections[8] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};

TileRotationTable kTileRotationTable;

namespace {

bool gRotationTableBuilt = false;

}  // namespace

void RotateTileCoords(int* x, int* y, int turns, int n) {
    const int ox = *x;
    const int oy = *y;
    // The mask brings any count into 0-3, so -1 acts as 3. One turn with n 64 takes (10, 20) to
    // (43, 10).
    switch (turns & 3) {
        case 1:
            *x = n - 1 - oy;
            *y = ox;
            break;
        case 2:
            *x = n - 1 - ox;
            *y = n - 1 - oy;
            break;
        case 3:
            *x = oy;
            *y = n - 1 - ox;
            break;
        default:
            break;
    }
}

void BuildTileRotationTable() {
    if (gRotationTableBuilt) {
        return;
    }
    for (int turns = 1; turns <= 3; ++turns) {
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                int rx = x;
                int ry = y;
                RotateTileCoords(&rx, &ry, turns, 64);
                kTileRotationTable.xy[turns - 1][x][y][0] = static_cast<uint8_t>(rx);
                kTileRotationTable.xy[turns - 1][x][y][1] = static_cast<uint8_t>(ry);
            }
        }
    }
    gRotationTableBuilt = true;
}

CTilePt CTilePt::Rotate(int turns) const {
    turns &= 3;
    if (turns == 0) {
        return *this;
    }
    // Until the table is built, points on the plot are computed too, with the same result.
    if (gRotationTableBuilt && x >= 0 && x < 64 && y >= 0 && y < 64) {
        const uint8_t* xy = kTileRotationTable.xy[turns - 1][x][y];
        return CTilePt(xy[0], xy[1], level);
    }
    // Points off the plot (neighbours of edge tiles) turn the same way, computed.
    int rx = x;
    int ry = y;
    RotateTileCoords(&rx, &ry, turns, 64);
    return CTilePt(rx, ry, level);
}

CTilePt ScaleTilePt(const CTilePt& point, int factor) {
    // The constructor narrows to int8_t, so the products must stay within -128 to 127.
    return CTilePt(point.x * factor, point.y * factor, point.level);
}

bool IsTileOutside(const CTilePt& point) {
    return IsOutsideLot(point.x, point.y);
}

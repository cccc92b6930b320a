// Tile positions on the plot and the sub-tile world point, with the quarter turns between the
// world's orientation and the view's.
#pragma once

#include <cmath>
#include <cstdint>

class CTilePt {
public:
    CTilePt() = default;
    CTilePt(int x, int y, int level = 0)
        : x(static_cast<int8_t>(x)), y(static_cast<int8_t>(y)), level(static_cast<int8_t>(level)) {}

    // x and y of the other point added (or subtracted); the own level is kept.
    CTilePt Offset(const CTilePt& other) const { return CTilePt(x + other.x, y + other.y, level); }
    CTilePt Difference(const CTilePt& other) const { return CTilePt(x - other.x, y - other.y, level); }
    // Turned by quarter turns inside the 64-tile plot; the level never changes.
    CTilePt Rotate(int turns) const;

    bool operator==(const CTilePt& other) const = default;

    int8_t x = 0;
    int8_t y = 0;
    int8_t level = 0;  // 1 the ground floor, 2 and 3 the upper floors, 0 where it does not matter
};

CTilePt ScaleTilePt(const CTilePt& point, int factor);

// The eight neighbour offsets: 0-3 the sides (-y, +y, -x, +x), 4-7 the diagonals.
extern const CTilePt kTileDirections[8];

// (x, y) turned by `turns` quarter turns inside a square of side n: one turn gives (n-1-y, x).
void RotateTileCoords(int* x, int* y, int turns, int n);

// The same for n = 64, looked up: the house view turns every tile it draws. Entry [turns - 1][x][y]
// holds the new x and y.
struct TileRotationTable {
    uint8_t xy[3][64][64][2];
};
extern TileRotationTable kTileRotationTable;
// Fills kTileRotationTable; the world does it when it is built (repeat calls cost nothing).
void BuildTileRotationTable();

// The playable tiles of the plot run from 1 to 62 in x and y; the rows and columns 0 and 63 around them
// are outside.
constexpr int32_t kFirstTile = 1;
constexpr int32_t kLastTile = 62;

// Outside the playable tiles kFirstTile..kLastTile.
bool IsTileOutside(const CTilePt& point);
constexpr bool IsOutsideLot(int32_t x, int32_t y) {
    return x < kFirstTile || y < kFirstTile || x > kLastTile || y > kLastTile;
}

// The world's units: a tile is 16 of them along each side (a shift of 4 bits).
constexpr int32_t kWorldUnitsPerTileShift = 4;
constexpr int32_t kWorldUnitsPerTile = 1 << kWorldUnitsPerTileShift;

// A position below tile resolution in world units; it lies on tile (h >> 4, v >> 4).
struct WorldPoint {
    int32_t v = 0;  // y * kWorldUnitsPerTile
    int32_t h = 0;  // x * kWorldUnitsPerTile

    void SetTile(int x, int y) {
        v = y * kWorldUnitsPerTile;
        h = x * kWorldUnitsPerTile;
    }
    CTilePt Tile() const { return CTilePt(h >> kWorldUnitsPerTileShift, v >> kWorldUnitsPerTileShift); }
};

// The world point at the centre of a tile.
constexpr WorldPoint TileCenterToWorld(const CTilePt& tile) {
    return WorldPoint{tile.y * kWorldUnitsPerTile + kWorldUnitsPerTile / 2,
                      tile.x * kWorldUnitsPerTile + kWorldUnitsPerTile / 2};
}

// The straight distance between two world points, in tiles.
inline float TilesBetween(const WorldPoint& from, const WorldPoint& to) {
    const float dv = static_cast<float>(to.v - from.v) / static_cast<float>(kWorldUnitsPerTile);
    const float dh = static_cast<float>(to.h - from.h) / static_cast<float>(kWorldUnitsPerTile);
    return std::sqrt(dv * dv + dh * dh);
}

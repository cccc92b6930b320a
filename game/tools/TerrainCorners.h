// What the terrain tools may change and how they change it: corners of the tile grid, the slope-free
// zone around floors, walls and rooms, and the redraw around an edited corner. Every coordinate here is
// in the view's orientation.
#pragma once

#include <cstdint>

class cRotatableWorld;

// The four corner neighbours by direction: 0 (+1, 0), 1 (0, +1), 2 (-1, 0), 3 (0, -1).
struct CornerStep {
    int8_t dx;
    int8_t dy;
};
extern const CornerStep kCornerNeighbours[4];

// Whether (x, y) lies in the playable tiles 1..62.
constexpr bool IsPlayableTile(int32_t x, int32_t y) {
    return x >= 1 && y >= 1 && x <= 62 && y <= 62;
}
// Whether (x, y) lies on the 64 x 64 grid.
constexpr bool IsGridTile(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x <= 63 && y <= 63;
}

// Whether the tile has a floor, walls or a room.
bool IsBuiltTile(const cRotatableWorld& world, int32_t x, int32_t y);
// None of the four playable tiles sharing corner (x, y) is built on.
bool CanEditCorner(const cRotatableWorld& world, int32_t x, int32_t y);
// None of the playable tiles of the 3 x 3 block centred on (x, y) is built on.
bool CanLevelTile(const cRotatableWorld& world, int32_t x, int32_t y);

// The height of corner (x, y), read through tile (x, y).
int32_t GetCornerHeight(const cRotatableWorld& world, int32_t x, int32_t y);
// Sets corner (x, y) through tile (x, y) (its neighbours' shared corners follow) and bares the grass of
// the playable tiles sharing it.
void SetCornerHeight(cRotatableWorld& world, int32_t x, int32_t y, int32_t height);
// Bares the grass of the playable tiles sharing corner (x, y).
void BareGrassAround(cRotatableWorld& world, int32_t x, int32_t y);
// Marks the 5 x 5 tiles centred on (x, y) for redraw.
void InvalidateAround(int32_t x, int32_t y);
// Marks one tile for redraw; tiles off the grid are skipped.
void InvalidateGridTile(int32_t x, int32_t y);

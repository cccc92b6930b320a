// How far lamps reach on walls and floors, and which of a tile's two lights can light a wall piece or a
// floor tile: those whose light images the shading tables hold.
#pragma once

#include <cstdint>

struct TileLightCell;

// floor(kLightSourceMax / 3 - 0.5) tiles, at least 0 (3 for the default 12).
int32_t GetLightRadiusInTiles();
// ceil((sqrt(4 L^2 - 9 (2n + 1)^2) + 3) / 6) tiles either side of the light for light row n, with L
// kLightSourceMax; 0 for rows the light does not reach.
int32_t GetLightFootprintHalfWidth(int32_t lightRow);
// The light byte at a distance: 255 at `nearest` and nearer, falling with the inverse square to 0 at
// `farthest` and beyond. With `farthest` not beyond `nearest`, full light up to `farthest` and none
// after.
uint8_t LightValue(double distance, double nearest, double farthest);

// A light for a wall piece: the column and row of its light image in the wall shading tables.
struct WallLight {
    int32_t column;
    int32_t row;
};
// Up to two lights of the cell for a wall face (side code 1 or 2; faces 16 and 32 take no light),
// slot 0's first; the number found.
int32_t ChooseWallLights(const TileLightCell& cell, int32_t sideCode, WallLight out[2]);

// A light for a floor tile: its offset from the tile.
struct FloorLight {
    int32_t dx;
    int32_t dy;
};
// Up to two lights of the cell within the floor falloff's radius, slot 0's first; the number found.
int32_t ChooseFloorLights(const TileLightCell& cell, FloorLight out[2]);

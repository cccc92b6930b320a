// Walls laid out by tests: edge walls are set through sides 1 and 2 of the tile they bound, so that
// each edge is written once.
#pragma once

#include <cstdint>

#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

inline void AddTestWall(cFixedWorld& world, int x, int y, uint32_t side, int32_t pattern = 1, int32_t wallpaper = 7) {
    TileWalls walls = world.GetTileWalls(x, y);
    walls.flags |= side;
    walls.patterns[SideIndex(static_cast<int32_t>(side))] = pattern;
    for (int32_t& paper : walls.wallpapers) {
        if (paper == 0) {
            paper = wallpaper;
        }
    }
    world.SetTileWalls(x, y, walls);
}

inline void RemoveTestWall(cFixedWorld& world, int x, int y, uint32_t side) {
    TileWalls walls = world.GetTileWalls(x, y);
    walls.flags &= ~side;
    world.SetTileWalls(x, y, walls);
}

// A wall along x from corner (x0, y) to corner (x1, y), or along y from (x, y0) to (x, y1).
inline void WallAlongX(cFixedWorld& world, int x0, int x1, int y) {
    for (int x = x0; x < x1; ++x) {
        AddTestWall(world, x, y, kWallSideYMinus);
    }
}
inline void WallAlongY(cFixedWorld& world, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        AddTestWall(world, x, y, kWallSideXMinus);
    }
}

// The two-room house: a box from corner (10, 10) to (20, 20) whose corner at (20, 10) is cut by a
// diagonal on tile (19, 10), divided by a wall along x = 15.
inline void BuildTwoRoomHouse(cFixedWorld& world) {
    WallAlongX(world, 10, 19, 10);
    AddTestWall(world, 19, 10, kWallDiagonal32);
    WallAlongY(world, 20, 11, 20);
    WallAlongX(world, 10, 20, 20);
    WallAlongY(world, 10, 10, 20);
    WallAlongY(world, 15, 10, 20);
}

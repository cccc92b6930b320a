// Rooms recomputed and wall runs rebuilt on the 64 x 64 plot after one wall edit, as the wall tool
// does while the mouse drags (goal: under 1 ms). The plot holds a house of twelve rooms, one corner
// cut by a diagonal.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "sim/world/TileWalls.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

void SetWall(cFixedWorld& world, int x, int y, uint32_t side, bool on) {
    TileWalls walls = world.GetTileWalls(x, y);
    walls.flags = on ? walls.flags | side : walls.flags & ~side;
    walls.patterns[SideIndex(static_cast<int32_t>(side))] = 1;
    world.SetTileWalls(x, y, walls);
}

void LayHouse(cFixedWorld& world) {
    // A grid of 4 x 3 rooms of 8 x 8 tiles from corner (8, 8) to (40, 32).
    for (int x = 8; x <= 40; x += 8) {
        for (int y = 8; y < 32; ++y) {
            SetWall(world, x, y, kWallSideXMinus, true);
        }
    }
    for (int y = 8; y <= 32; y += 8) {
        for (int x = 8; x < 40; ++x) {
            SetWall(world, x, y, kWallSideYMinus, true);
        }
    }
    // Cut the corner at (40, 8): the top wall stops at x = 39, a diagonal leads to (40, 9).
    SetWall(world, 39, 8, kWallSideYMinus, false);
    SetWall(world, 40, 8, kWallSideXMinus, false);
    SetWall(world, 39, 8, kWallDiagonal32, true);
}

void BM_RoomsAfterWallEdit(benchmark::State& state) {
    cRotatableWorld world(64);
    LayHouse(world);
    world.ComputeRooms();
    bool open = false;
    for (auto _ : state) {
        // One edge of an inner wall opened or closed: two rooms merge or split again.
        open = !open;
        SetWall(world, 16, 12, kWallSideXMinus, !open);
        world.ComputeRooms();
        benchmark::DoNotOptimize(world.GetWallManager()->GetWalls().size());
    }
}
BENCHMARK(BM_RoomsAfterWallEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

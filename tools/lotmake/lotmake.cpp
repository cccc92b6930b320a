// lotmake OUTPUT.iff: the sample lot. A house of two rooms on the ground floor, one corner of it cut
// by a diagonal wall, wallpapered inside and out and floored on level 1; a small hill beside it and
// patches of grass. The grids are saved as the game saves a house's layers.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "resfile/IFFResFile.h"
#include "sim/TileWalls.h"
#include "sim/cRotatableWorld.h"

namespace {

constexpr int32_t kOutsidePaper = 2;
constexpr int32_t kLeftPaper = 3;
constexpr int32_t kRightPaper = 5;

// A wall on side 1 or 2 of a tile (or its diagonal), papered `inner` on the tile's own face and
// `outer` on the neighbour's.
void Wall(cFixedWorld& world, int x, int y, uint32_t side, int32_t inner, int32_t outer) {
    TileWalls walls = world.GetTileWalls(x, y);
    walls.flags |= side;
    walls.patterns[SideIndex(static_cast<int32_t>(side))] = 1;
    if (side == kWallDiagonal32) {
        walls.SetWallpaper(outer, kWallDiagonal32, 1);
        walls.SetWallpaper(inner, kWallDiagonal32, 3);
        world.SetTileWalls(x, y, walls);
        return;
    }
    walls.SetWallpaper(inner, static_cast<int32_t>(side), 0);
    world.SetTileWalls(x, y, walls);
    const int nx = side == kWallSideXMinus ? x - 1 : x;
    const int ny = side == kWallSideYMinus ? y - 1 : y;
    TileWalls other = world.GetTileWalls(nx, ny);
    other.SetWallpaper(outer, OppositeSide(static_cast<int32_t>(side)), 0);
    world.SetTileWalls(nx, ny, other);
}

void LayLot(cRotatableWorld& world) {
    // The box from corner (10, 10) to (20, 20); its corner at (20, 10) cut by a diagonal on tile
    // (19, 10); a wall along x = 15 divides it into a left and a right room.
    for (int x = 10; x < 19; ++x) {
        Wall(world, x, 10, kWallSideYMinus, x < 15 ? kLeftPaper : kRightPaper, kOutsidePaper);
    }
    Wall(world, 19, 10, kWallDiagonal32, kRightPaper, kOutsidePaper);
    for (int y = 11; y < 20; ++y) {
        Wall(world, 20, y, kWallSideXMinus, kOutsidePaper, kRightPaper);
    }
    for (int x = 10; x < 20; ++x) {
        Wall(world, x, 20, kWallSideYMinus, kOutsidePaper, x < 15 ? kLeftPaper : kRightPaper);
    }
    for (int y = 10; y < 20; ++y) {
        Wall(world, 10, y, kWallSideXMinus, kLeftPaper, kOutsidePaper);
        Wall(world, 15, y, kWallSideXMinus, kRightPaper, kLeftPaper);
    }
    // Floors: wood on the left, tiles on the right.
    for (int x = 10; x < 20; ++x) {
        for (int y = 10; y < 20; ++y) {
            world.Floors(1).Cell(x, y)[0] = x < 15 ? 1 : 2;
        }
    }
    // A hill of three steps around corner (40, 40).
    for (int x = 36; x <= 44; ++x) {
        for (int y = 36; y <= 44; ++y) {
            const int d = std::max(std::abs(x - 40), std::abs(y - 40));
            world.SetCornerHeight(x, y, static_cast<uint8_t>(d >= 4 ? 0 : 3 - d + 1));
        }
    }
    // Grass thick in stripes, thin near the house.
    for (int x = 0; x < world.GetSize(); ++x) {
        for (int y = 0; y < world.GetSize(); ++y) {
            const bool nearHouse = x >= 8 && x < 22 && y >= 8 && y < 22;
            const uint8_t grass = nearHouse ? 10 : static_cast<uint8_t>(((x / 4 + y / 4) % 3) * 60 + 60);
            world.Grass().Cell(x, y)[0] = grass;
            world.TargetGrass().Cell(x, y)[0] = grass;
        }
    }
    world.ComputeRooms();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lotmake OUTPUT.iff   saves the sample lot's grids\n";
        return 2;
    }
    const std::filesystem::path path(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::remove(path, error);
    cRotatableWorld world(64);
    LayLot(world);
    IFFResFile file;
    if (file.Open(path.string().c_str(), 1) != 0) {
        std::cerr << "lotmake: cannot create " << path << "\n";
        return 1;
    }
    const OSErr saved = world.SaveLayers(&file, kWorldSaveVersion);
    if (saved != 0 || file.Close() != 0) {
        std::cerr << "lotmake: cannot save the lot's grids into " << path << " (error " << saved << ")\n";
        return 1;
    }
    return 0;
}

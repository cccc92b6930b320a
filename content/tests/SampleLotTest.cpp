// The sample lot built into the data folder: its grids load, give the house's walls and rooms, and
// save and load again unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "content/tests/SampleLot.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

void Load(cRotatableWorld& world, const std::string& path) {
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0) << path;
    ASSERT_EQ(world.LoadLayers(&file, kWorldSaveVersion), 0) << path;
    ASSERT_EQ(file.Close(), 0);
}

bool SameCells(Array2D& a, Array2D& b, int32_t cellSize) {
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            if (std::memcmp(a.Cell(x, y), b.Cell(x, y), static_cast<size_t>(cellSize)) != 0) {
                return false;
            }
        }
    }
    return true;
}

TEST(SampleLotTest, WallsRoomsAndGridsLoad) {
    cRotatableWorld world(64);
    Load(world, kSampleLotPath);
    world.ComputeRooms();

    // Outdoors, the left room and the right room; the diagonal tile shared by the right room and
    // the outdoors.
    const int left = world.GetRoomValue(12, 15);
    const int right = world.GetRoomValue(17, 15);
    const int outside = world.GetRoomValue(0, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(std::set<int>({left, right, outside}).size(), 3u);
    EXPECT_EQ(world.GetRoomValue(19, 10), kRoomsSharedTile);
    EXPECT_EQ(world.GetRoomValue(18, 10), right);
    EXPECT_EQ(world.GetRoomValue(20, 10), outside);
    EXPECT_EQ(world.GetRoomValue(25, 25), outside);

    const WallManager& walls = *world.GetWallManager();
    // The partition adds its end and a junction on the west wall, which the junction splits.
    EXPECT_EQ(walls.GetCorners().size(), 9u);
    EXPECT_EQ(walls.GetWalls().size(), 10u);
    std::set<int> diagonalPapers;
    for (const Wall* wall : walls.GetWalls()) {
        if (wall->GetDirection() == 5) {
            diagonalPapers = {wall->GetSegment(0).wallpaper[0], wall->GetSegment(0).wallpaper[1]};
        }
        if (wall->GetStart() == CTilePt(15, 10, 1) && wall->GetDirection() == 1) {
            // The divider: the right room's paper on its front (towards +x), the left room's behind.
            EXPECT_EQ(wall->GetSegment(4).wallpaper[wall->GetFrontSide()], 5);
            EXPECT_EQ(wall->GetSegment(4).wallpaper[1 - wall->GetFrontSide()], 3);
        }
    }
    EXPECT_EQ(diagonalPapers, (std::set<int>{2, 5}));

    EXPECT_EQ(world.Floors(1).Cell(12, 12)[0], 1);
    EXPECT_EQ(world.Floors(1).Cell(17, 17)[0], 2);
    EXPECT_EQ(world.Floors(1).Cell(30, 30)[0], 0);
    EXPECT_EQ(world.Altitude().GetCorner(40, 40, 1), 4);
    EXPECT_EQ(world.Altitude().GetCorner(37, 40, 1), 1);
    // The hollow beside the hill: low in the middle, a rim around it.
    EXPECT_EQ(world.Altitude().GetCorner(50, 40, 1), 0);
    EXPECT_EQ(world.Altitude().GetCorner(54, 40, 1), 4);
    EXPECT_EQ(world.Altitude().GetCorner(52, 39, 1), 2);
    EXPECT_EQ(world.Altitude().GetCorner(10, 10, 1), 0);
    std::set<int> grass;
    for (int x = 0; x < 64; ++x) {
        grass.insert(world.Grass().Cell(x, 30)[0]);
    }
    EXPECT_GE(grass.size(), 3u);
}

// The partition in the left room: an arch (pattern 3) between two railed pieces (pattern 4), with the
// left room on both sides, so that people walk through the arch. Standing up, its three pieces are
// drawn in two passes; the plain walls in one.
TEST(SampleLotTest, ThePartitionCarriesAnArchBetweenTwoRailedPieces) {
    cRotatableWorld world(64);
    Load(world, kSampleLotPath);
    world.ComputeRooms();
    for (int x = 10; x < 13; ++x) {
        EXPECT_EQ(world.GetTileWalls(x, 17).GetPattern(kWallSideYMinus),
                  x == 11 ? kPassableWallPattern : kRailedWallPattern)
            << x;
        EXPECT_EQ(world.GetRoomValue(x, 16), world.GetRoomValue(x, 17)) << x;
    }
    WallManager& walls = *world.GetWallManager();
    walls.SetWallsUp(true);
    const Wall* partition = nullptr;
    size_t plain = 0;
    for (const Wall* wall : walls.GetWalls()) {
        if (wall->GetSegmentCount() == 3 && wall->GetSegment(1).pattern == kPassableWallPattern) {
            partition = wall;
        } else if (wall->GetSegment(0).pattern == kPlainWallPattern) {
            ++plain;
            EXPECT_EQ(wall->GetSegment(0).flags, kSegmentUp);
        }
    }
    ASSERT_NE(partition, nullptr);
    EXPECT_GT(plain, 0u);
    EXPECT_EQ(partition->GetSegment(0).pattern, kRailedWallPattern);
    EXPECT_EQ(partition->GetSegment(2).pattern, kRailedWallPattern);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(partition->GetSegment(i).flags, kSegmentUp | kSegmentTwoPass) << i;
    }
}

TEST(SampleLotTest, SavedAndLoadedUnchanged) {
    cRotatableWorld world(64);
    Load(world, kSampleLotPath);
    TempFolder folder;
    const std::string path = folder.File("lot.iff");
    {
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 1), 0);
        ASSERT_EQ(world.SaveLayers(&file, kWorldSaveVersion), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    cRotatableWorld again(64);
    Load(again, path);
    EXPECT_TRUE(SameCells(world.Altitude(), again.Altitude(), 4));
    EXPECT_TRUE(SameCells(world.Floors(1), again.Floors(1), 1));
    EXPECT_TRUE(SameCells(world.Walls(1), again.Walls(1), kWallCellSize));
    EXPECT_TRUE(SameCells(world.Rooms(1), again.Rooms(1), 1));
    EXPECT_TRUE(SameCells(world.Grass(), again.Grass(), 1));
    EXPECT_TRUE(SameCells(world.Objects(1), again.Objects(1), 2));
}

}  // namespace

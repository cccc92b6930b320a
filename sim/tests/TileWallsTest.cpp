#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sim/world/CornerMasks.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cFixedWorld.h"

namespace {

TileWalls Walls(uint32_t flags, int32_t pattern = 1, int32_t wallpaper = 9) {
    TileWalls w;
    w.flags = flags;
    for (int32_t& p : w.patterns) {
        p = pattern;
    }
    for (int32_t& p : w.wallpapers) {
        p = wallpaper;
    }
    return w;
}

TEST(TileWallsWorldTest, EdgeWallsLiveInBothTilesOfTheEdge) {
    cFixedWorld world(64);
    TileWalls w = Walls(kWallSideXMinus, 1, 9);
    w.SetStyle(2, kWallSideXMinus);
    world.SetTileWalls(5, 5, w);
    EXPECT_EQ(world.Walls(1).Cell(5, 5)[0], kWallSideXMinus);
    EXPECT_EQ(world.Walls(1).Cell(4, 5)[0], kWallSideXPlus);
    EXPECT_EQ(world.Walls(1).Cell(5, 5)[1], 2);
    // The tile on the other side sees the wall's pattern and style as its side 4.
    const TileWalls left = world.GetTileWalls(4, 5);
    EXPECT_EQ(left.flags, static_cast<uint32_t>(kWallSideXPlus));
    EXPECT_EQ(left.GetPattern(kWallSideXPlus), 1);
    EXPECT_EQ(left.GetStyle(kWallSideXPlus), 2);

    TileWalls paper = left;
    paper.SetWallpaper(33, kWallSideXPlus, 0);
    world.SetTileWalls(4, 5, paper);
    EXPECT_EQ(world.Walls(1).Cell(4, 5)[7], 33);
    world.SetTileWalls(5, 5, Walls(0));
    EXPECT_EQ(world.Walls(1).Cell(5, 5)[0], 0);
    EXPECT_EQ(world.Walls(1).Cell(4, 5)[0], 0);
    EXPECT_EQ(world.Walls(1).Cell(4, 5)[7], 0);
    EXPECT_EQ(world.Walls(1).Cell(5, 5)[1], 2);  // styles are never taken back
}

TEST(TileWallsWorldTest, EachSideWritesItsMirrorAndItsBytes) {
    struct Case {
        int32_t side;
        int nx, ny;       // the neighbour across the side
        int32_t mirror;   // its bit
        int patternByte;  // where the side's pattern lands: in the tile (t) or the neighbour (n)
        bool patternInTile;
        int wallpaperByte;  // the tile's byte of this side's wallpaper
    };
    const Case cases[] = {
        {kWallSideXMinus, 9, 10, kWallSideXPlus, 2, true, 4},
        {kWallSideYMinus, 10, 9, kWallSideYPlus, 3, true, 5},
        {kWallSideXPlus, 11, 10, kWallSideXMinus, 2, false, 7},
        {kWallSideYPlus, 10, 11, kWallSideYMinus, 3, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        cFixedWorld world(64);
        TileWalls w = Walls(static_cast<uint32_t>(c.side), 0, 0);
        w.patterns[SideIndex(c.side)] = 77;
        w.wallpapers[SideIndex(c.side)] = 55;
        world.SetTileWalls(10, 10, w);
        const uint8_t* tile = world.Walls(1).Cell(10, 10);
        const uint8_t* neighbour = world.Walls(1).Cell(c.nx, c.ny);
        EXPECT_EQ(tile[0], c.side);
        EXPECT_EQ(neighbour[0], c.mirror);
        EXPECT_EQ((c.patternInTile ? tile : neighbour)[c.patternByte], 77);
        EXPECT_EQ(tile[c.wallpaperByte], 55);
        const TileWalls back = world.GetTileWalls(10, 10);
        EXPECT_EQ(back.GetPattern(c.side), 77);
        EXPECT_EQ(back.GetWallpaper(c.side, 0), 55);
    }
}

TEST(TileWallsWorldTest, DiagonalsGridEdgesAndMissingNeighbours) {
    cFixedWorld world(64);
    TileWalls d = Walls(kWallDiagonal16, 0, 0);
    d.patterns[SideIndex(kWallDiagonal16)] = 4;
    d.SetWallpaper(21, kWallDiagonal16, 2);
    d.SetWallpaper(22, kWallDiagonal16, 4);
    world.SetTileWalls(7, 7, d);
    const uint8_t* c = world.Walls(1).Cell(7, 7);
    EXPECT_EQ(c[0], 16);
    EXPECT_EQ(c[3], 4);
    EXPECT_EQ(c[6], 21);
    EXPECT_EQ(c[7], 22);
    const TileWalls back = world.GetTileWalls(7, 7);
    EXPECT_EQ(back.GetWallpaper(kWallDiagonal16, 2), 21);
    EXPECT_EQ(back.GetWallpaper(kWallDiagonal16, 0), 22);  // face 0 is face 4 here
    EXPECT_EQ(world.GetTileWalls(8, 7).diagonalAtXMinus1, 1);
    EXPECT_EQ(world.GetTileWalls(7, 6).diagonalAtYPlus1, 1);

    world.SetTileWalls(3, 3, Walls(kWallDiagonal16 | kWallDiagonal32));
    EXPECT_EQ(world.Walls(1).Cell(3, 3)[0], 32);  // 32 replaces 16

    world.SetTileWalls(0, 9, Walls(kWallSideXMinus));  // nothing to the left of x = 0
    EXPECT_EQ(world.Walls(1).Cell(0, 9)[0], kWallSideXMinus);
    world.SetTileWalls(63, 9, Walls(kWallSideXPlus));
    EXPECT_EQ(world.Walls(1).Cell(63, 9)[0], kWallSideXPlus);

    world.Walls(1).Cell(20, 21)[3] = 99;  // a pattern byte under no wall
    EXPECT_EQ(world.GetTileWalls(20, 20).GetPattern(kWallSideYPlus), 0);
}

TEST(TileWallsTest, CanAddWallCases) {
    BuildTileSideTables();
    struct Case {
        uint32_t flags;
        int rotation;
        uint8_t diagonalXMinus1;
        int32_t side;
        bool allowed;
    };
    const Case cases[] = {
        {0, 0, 0, kWallSideXMinus, true},
        {kWallSideYMinus, 0, 0, kWallSideXMinus, true},   // a second edge wall
        {kWallSideYMinus, 0, 0, kWallDiagonal16, false},  // a diagonal beside an edge wall
        {0, 0, 0, kWallDiagonal32, true},
        {kWallDiagonal32, 0, 0, kWallDiagonal16, false},  // two diagonals
        {kWallDiagonal16, 0, 0, kWallSideXPlus, false},   // an edge beside a diagonal
        {0, 0, 1, kWallSideXMinus, false},                // against the neighbour's diagonal
        {0, 0, 1, kWallSideYMinus, true},
        {0, 1, 1, kWallSideYMinus, false},  // turned by one: view side 2 is the world's side 1
        {0, 1, 1, kWallSideXMinus, true},
        {kWallSideYMinus, 0, 1, kWallSideYPlus, true},  // the neighbour test alone decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " r" << c.rotation << " n" << int(c.diagonalXMinus1) << " side "
                                        << c.side);
        TileWalls w;
        w.flags = c.flags;
        w.rotation = c.rotation;
        w.diagonalAtXMinus1 = c.diagonalXMinus1;
        EXPECT_EQ(w.CanAddWall(c.side), c.allowed);
    }
}

TEST(TileWallsWorldTest, WallPlacementTable) {
    struct Case {
        uint32_t walls;
        int32_t facing;
        int32_t flags;
        bool allowed;
    };
    const Case cases[] = {
        {0, 0, 0, true},                // no wall wanted
        {kWallSideYMinus, 0, 1, true},  // bit 1 wants side 2
        {kWallSideXMinus, 0, 1, false},
        {kWallSideXPlus, 0, 2, true},                      // bit 2 wants side 4
        {kWallSideYPlus, 0, 4, true},                      // bit 4 wants side 8
        {kWallSideXMinus, 0, 8, true},                     // bit 8 wants side 1
        {kWallSideXMinus | kWallSideYMinus, 0, 32, true},  // a corner
        {kWallSideXMinus | kWallSideXPlus, 0, 32, false},  // two walls, no corner
        {kWallSideXPlus | kWallSideYPlus, 0, 16, false},   // must not stand in a corner
        {kWallSideXPlus, 0, 16, true},
        // Facing 6: turned by (-6 mod 8) / 2 = 1 quarter turn into the object's frame, so the world's
        // side 1 is the object's side 2.
        {kWallSideXMinus, 6, 1, true},
        {kWallSideYMinus, 6, 1, false},
        // Facing 2: three quarter turns: the world's side 4 is the object's side 2.
        {kWallSideXPlus, 2, 1, true},
        // Facing 7 turns by 0: odd facings below 2 are taken as they are.
        {kWallSideYMinus, 7, 1, true},
        {kWallSideYMinus, 4, 1, false},
        {kWallSideYPlus, 4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "walls " << c.walls << " facing " << c.facing << " flags " << c.flags);
        cFixedWorld world(64);
        world.SetTileWalls(30, 30, Walls(c.walls));
        EXPECT_EQ(world.CheckWallPlacement(30, 30, c.facing, c.flags), c.allowed);
    }
    cFixedWorld world(64);
    EXPECT_FALSE(world.FootprintHasWallConflict(MacRect{0, 0, 64, 64}));
}

// Every wall that can touch one corner, as the tile that holds it, its side, and the corner at its
// other end relative to the shared corner.
struct CornerWall {
    int tx, ty;  // tile relative to the corner's tile
    int32_t side;
    int ex, ey;  // far end of the wall relative to the corner
};
const CornerWall kCornerWalls[8] = {
    {0, -1, kWallSideXMinus, 0, -1},    // along -y
    {-1, 0, kWallSideYMinus, -1, 0},    // along -x
    {-1, 0, kWallSideXPlus, 0, 1},      // along +y
    {0, 0, kWallSideYMinus, 1, 0},      // along +x
    {-1, -1, kWallDiagonal32, -1, -1},  // diagonal of the tile up-left
    {-1, 0, kWallDiagonal16, -1, 1},    // diagonal of the tile down-left
    {0, 0, kWallDiagonal32, 1, 1},      // diagonal of the corner's own tile
    {0, -1, kWallDiagonal16, 1, -1},    // diagonal of the tile up-right
};

// The mask bit of the direction (dx, dy) from the corner.
int32_t DirectionBit(int dx, int dy) {
    if (dx == 0) {
        return dy < 0 ? 1 : 4;
    }
    if (dy == 0) {
        return dx < 0 ? 2 : 8;
    }
    if (dx < 0) {
        return dy < 0 ? 16 : 32;
    }
    return dy > 0 ? 64 : 128;
}

TEST(CornerWallsTest, EveryNeighbourhoodOfWalls) {
    cFixedWorld world(64);
    const int cx = 20;
    const int cy = 20;
    int legal = 0;
    for (int subset = 0; subset < 256; ++subset) {
        // A tile holds a diagonal alone: subsets that put an edge and a diagonal in one tile are
        // exactly the invalid masks.
        uint32_t tiles[2][2] = {};
        int32_t expected = 0;
        for (int i = 0; i < 8; ++i) {
            if ((subset & (1 << i)) != 0) {
                const CornerWall& w = kCornerWalls[i];
                tiles[w.tx + 1][w.ty + 1] |= static_cast<uint32_t>(w.side);
                expected |= DirectionBit(w.ex, w.ey);
            }
        }
        bool ok = true;
        const bool edgeInTile[2][2] = {
            {(subset & (1 | 2)) != 0, (subset & (2 | 4)) != 0},  // tile (-1,-1): -y, -x; tile (-1,0): -x, +y
            {(subset & (1 | 8)) != 0, (subset & (4 | 8)) != 0},  // tile (0,-1): -y, +x; tile (0,0): +y, +x
        };
        for (int tx = 0; tx < 2; ++tx) {
            for (int ty = 0; ty < 2; ++ty) {
                if ((tiles[tx][ty] & 48u) != 0 && edgeInTile[tx][ty]) {
                    ok = false;
                }
            }
        }
        EXPECT_EQ(IsValidCornerMask(expected), ok) << subset;
        if (!ok) {
            continue;
        }
        ++legal;
        world.Init(64);
        for (int tx = 0; tx < 2; ++tx) {
            for (int ty = 0; ty < 2; ++ty) {
                const int x = cx + tx - 1;
                const int y = cy + ty - 1;
                TileWalls record = world.GetTileWalls(x, y);  // keeps the walls its neighbours set
                record.flags |= tiles[tx][ty];
                world.SetTileWalls(x, y, record);
            }
        }
        ASSERT_EQ(world.GetCornerWalls(CTilePt(cx, cy, 1)), expected) << subset;
        ASSERT_EQ(world.CornerWalls(1).Cell(cx, cy)[0], expected) << subset;
    }
    EXPECT_GT(legal, 0);
}

TEST(CornerWallsTest, TheOuterRingCountsOnlyPlayableTiles) {
    cFixedWorld world(64);
    // The wall between tiles 0 and 1 runs from corner (1, 5) to (1, 6). From (1, 6) it is seen
    // through tile (1, 5) above the corner; from (1, 5) only through tile (0, 5), which is outside.
    world.SetTileWalls(0, 5, Walls(kWallSideXPlus));
    EXPECT_EQ(world.GetCornerWalls(CTilePt(1, 6, 1)), 1);
    EXPECT_EQ(world.GetCornerWalls(CTilePt(1, 5, 1)), 0);
    world.SetTileWalls(5, 5, Walls(kWallSideXPlus));  // the same inside the ring is seen from both ends
    EXPECT_EQ(world.GetCornerWalls(CTilePt(6, 5, 1)), 4);
    EXPECT_EQ(world.GetCornerWalls(CTilePt(6, 6, 1)), 1);
    world.SetTileWalls(62, 62, Walls(kWallDiagonal32));
    EXPECT_EQ(world.GetCornerWalls(CTilePt(63, 63, 1)), 16);
    EXPECT_EQ(world.GetCornerWalls(CTilePt(62, 62, 1)), 64);
}

TEST(CornerMaskTablesTest, RotationJunctionsAndEnds) {
    BuildCornerTables();
    // One turn takes the direction (dx, dy) to (-dy, dx), as it takes tiles.
    const int dirs[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int m = 0; m < 256; ++m) {
        if (!IsValidCornerMask(m)) {
            for (int r = 1; r < 4; ++r) {
                ASSERT_EQ(kCornerMaskRotation[r][m], 255) << m;
            }
            EXPECT_EQ(kCornerIsJunction[m], 0);
            EXPECT_EQ(kCornerIsEnd[m], 0);
            continue;
        }
        int turned = 0;
        int count = 0;
        bool straightPair = false;
        for (int bit = 0; bit < 8; ++bit) {
            if ((m & (1 << bit)) != 0) {
                turned |= DirectionBit(-dirs[bit][1], dirs[bit][0]);
                ++count;
            }
        }
        for (int a = 0; a < 8; ++a) {
            for (int b = 0; b < 8; ++b) {
                if ((m & (1 << a)) && (m & (1 << b)) && dirs[a][0] == -dirs[b][0] && dirs[a][1] == -dirs[b][1]) {
                    straightPair = true;
                }
            }
        }
        ASSERT_EQ(kCornerMaskRotation[1][m], turned) << m;
        ASSERT_EQ(kCornerMaskRotation[3][kCornerMaskRotation[1][m]], m) << m;
        ASSERT_EQ(kCornerMaskRotation[2][m], kCornerMaskRotation[1][turned]) << m;
        EXPECT_EQ(kCornerIsEnd[m], count == 1 ? 1 : 0) << m;
        // A junction has two directions that do not form one straight wall.
        EXPECT_EQ(kCornerIsJunction[m], count >= 2 && !(count == 2 && straightPair) ? 1 : 0) << m;
    }
    EXPECT_EQ(kCornerIsJunction[1 + 4], 0);  // a straight wall runs on through its corner
    EXPECT_EQ(kCornerIsJunction[4 + 8], 1);
    EXPECT_EQ(kCornerSpriteIndex[12], 12);
    EXPECT_EQ(kCornerSpriteIndex[240], 46);
    EXPECT_EQ(kCornerSpriteIndex[17], 255);
    WallTileCap cap;
    ASSERT_TRUE(ComputeCap(48, &cap));
    EXPECT_EQ(cap.offset, CTilePt(0, -1));
    EXPECT_EQ(cap.sideCode, 16);
    EXPECT_FALSE(ComputeCap(12, &cap));
}

}  // namespace

namespace {

TEST(TileWallsWallpaperTest, EachSideAndFaceHasItsSlot) {
    // Side, face asked for, the slot read, and the slots a write fills.
    const struct {
        int32_t side;
        int32_t face;
        int32_t readSlot;
        std::vector<int32_t> written;
    } cases[] = {
        {kWallSideXMinus, 0, 0, {0}}, {kWallSideYMinus, 0, 1, {1}}, {kWallSideXPlus, 0, 2, {2}},
        {kWallSideYPlus, 0, 3, {3}},  {kWallDiagonal16, 0, 5, {5}}, {kWallDiagonal16, 2, 4, {4}},
        {kWallDiagonal16, 4, 5, {5}}, {kWallDiagonal32, 0, 6, {6}}, {kWallDiagonal32, 1, 6, {6}},
        {kWallDiagonal32, 3, 7, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " face " << c.face);
        TileWalls w = Walls(0, 0, 255);
        for (int32_t slot = 0; slot < 8; ++slot)
            w.wallpapers[slot] = 100 + slot;
        EXPECT_EQ(w.GetWallpaper(c.side, c.face), 100 + c.readSlot);
        EXPECT_EQ(w.SetWallpaper(7, c.side, c.face), c.side);
        for (int32_t slot = 0; slot < 8; ++slot) {
            const bool written = std::find(c.written.begin(), c.written.end(), slot) != c.written.end();
            EXPECT_EQ(w.wallpapers[slot], written ? 7 : 100 + slot) << "slot " << slot;
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstring>

#include "sim/world/CTilePt.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

namespace {

TEST(TileRotationTest, OneTurnCases) {
    struct Case {
        int x, y, n, turns, rx, ry;
    };
    const Case cases[] = {
        {0, 0, 64, 1, 63, 0},  {0, 0, 64, 2, 63, 63}, {0, 0, 64, 3, 0, 63}, {10, 3, 64, 1, 60, 10},
        {10, 3, 64, 3, 3, 53}, {1, 2, 5, 1, 2, 1},    {4, 0, 5, 2, 0, 4},   {7, 9, 64, 0, 7, 9},
    };
    BuildTileRotationTable();
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        RotateTileCoords(&x, &y, c.turns, c.n);
        EXPECT_EQ(x, c.rx) << c.x << "," << c.y << " n " << c.n << " turns " << c.turns;
        EXPECT_EQ(y, c.ry) << c.x << "," << c.y << " n " << c.n << " turns " << c.turns;
        if (c.n == 64) {
            EXPECT_EQ(CTilePt(c.x, c.y, 2).Rotate(c.turns), CTilePt(c.rx, c.ry, 2));
        }
    }
}

TEST(TileRotationTest, FourTurnsAreTheIdentityAndTheTableAgrees) {
    BuildTileRotationTable();
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const CTilePt p(x, y, 3);
            CTilePt q = p;
            for (int i = 0; i < 4; ++i) {
                q = q.Rotate(1);
            }
            ASSERT_EQ(q, p);
            for (int turns = 1; turns <= 3; ++turns) {
                int rx = x;
                int ry = y;
                RotateTileCoords(&rx, &ry, turns, 64);
                ASSERT_EQ(p.Rotate(turns), CTilePt(rx, ry, 3));
                ASSERT_EQ(p.Rotate(turns).Rotate(4 - turns), p);
            }
        }
    }
}

TEST(AltitudeRotationTest, CellBytesTurnWithTheView) {
    const uint32_t cell = AltitudeCell(1, 2, 3, 4);
    EXPECT_EQ(RotateAltitudeCell(cell, 1), AltitudeCell(4, 1, 2, 3));
    EXPECT_EQ(RotateAltitudeCell(cell, 2), AltitudeCell(3, 4, 1, 2));
    EXPECT_EQ(RotateAltitudeCell(cell, 3), AltitudeCell(2, 3, 4, 1));
    uint32_t turned = cell;
    for (int i = 0; i < 4; ++i) {
        turned = RotateAltitudeCell(turned, 1);
    }
    EXPECT_EQ(turned, cell);

    cRotatableWorld world(64);
    world.Altitude().SetCell(63, 63, AltitudeCell(11, 12, 13, 14));
    world.Floors(1).Cell(63, 63)[0] = 5;
    world.Objects(1).Set<uint16_t>(63, 63, 0x1234);
    world.SetRotation(0, true);
    EXPECT_EQ(world.GetAltitude(CTilePt(63, 63)), AltitudeCell(11, 12, 13, 14));
    world.SetRotation(6, true);  // & 3
    EXPECT_EQ(world.GetRotation(), 2);
    EXPECT_EQ(world.GetAltitude(CTilePt(0, 0)), AltitudeCell(13, 14, 11, 12));
    EXPECT_EQ(world.GetFloorAt(CTilePt(0, 0)), 5);
    EXPECT_EQ(world.GetObjectIdAtXY(0, 0), 0x1234);
}

// The view's corner (cx, cy) of a tile, read back through the world's cell of the tile that holds it.
TEST(AltitudeRotationTest, SetAltitudeFromTheViewKeepsEverySharedCornerEqual) {
    for (int rotation = 0; rotation < 4; ++rotation) {
        SCOPED_TRACE(rotation);
        cRotatableWorld world(64);
        world.SetRotation(rotation, true);
        world.SetAltitude(CTilePt(20, 30), AltitudeCell(1, 2, 3, 4));
        EXPECT_EQ(world.GetAltitude(CTilePt(20, 30)), AltitudeCell(1, 2, 3, 4));
        // In the view, byte 1 is corner (x, y): the tile left of it has that corner as its byte 2,
        // the one above as byte 0, the diagonal one as byte 3.
        EXPECT_EQ(world.GetAltitude(CTilePt(19, 30)) >> 16 & 255, 2u);
        EXPECT_EQ(world.GetAltitude(CTilePt(20, 29)) & 255, 2u);
        EXPECT_EQ(world.GetAltitude(CTilePt(19, 29)) >> 24, 2u);
        EXPECT_EQ(world.GetAltitude(CTilePt(21, 31)) >> 8 & 255, 4u);  // corner (x+1, y+1)
        EXPECT_EQ(world.GetAltitude(CTilePt(21, 30)) & 255, 4u);
        EXPECT_EQ(world.GetAltitude(CTilePt(20, 31)) >> 16 & 255, 4u);
        EXPECT_EQ(world.GetAltitude(CTilePt(21, 30)) >> 8 & 255, 3u);  // corner (x+1, y)
        EXPECT_EQ(world.GetAltitude(CTilePt(20, 31)) >> 8 & 255, 1u);  // corner (x, y+1)
    }
}

TileWalls SampleRecord(uint32_t flags) {
    TileWalls w;
    w.flags = flags;
    w.styles = 0x00E4;  // styles 0, 1, 2, 3 on sides 1, 2, 4, 8
    for (int i = 0; i < 6; ++i) {
        w.patterns[i] = 10 + i;
    }
    for (int i = 0; i < 8; ++i) {
        w.wallpapers[i] = 20 + i;
    }
    w.diagonalAtXMinus1 = 1;
    return w;
}

bool SameRecord(const TileWalls& a, const TileWalls& b) {
    return std::memcmp(&a, &b, sizeof(TileWalls)) == 0;
}

// A record as the world hands it out: data only in the slots of the sides it has.
TileWalls CleanRecord(uint32_t flags) {
    const TileWalls sample = SampleRecord(flags);
    TileWalls w;
    w.flags = flags;
    w.diagonalAtXMinus1 = 1;
    for (int bit = 0; bit < 6; ++bit) {
        const int32_t side = 1 << bit;
        if ((flags & static_cast<uint32_t>(side)) == 0) {
            continue;
        }
        w.patterns[SideIndex(side)] = sample.patterns[SideIndex(side)];
        w.SetStyle(sample.GetStyle(side), side);
        for (int32_t slot = 0; slot < 8; ++slot) {
            int32_t face = 0;
            if (WallSideMask(slot, &face) == side) {
                w.wallpapers[slot] = sample.wallpapers[slot];
            }
        }
        if (side >= 16) {  // the two extra bytes of a diagonal tile
            w.patterns[0] = 3;
            w.wallpapers[0] = 4;
        }
    }
    return w;
}

TEST(WallRecordRotationTest, FourTurnsAreTheIdentity) {
    BuildTileSideTables();
    for (uint32_t flags : {1u, 2u, 4u, 8u, 3u, 5u, 12u, 15u, 16u, 32u}) {
        const TileWalls start = CleanRecord(flags);
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << " step " << step);
            TileWalls w = start;
            for (int turned = 0; turned < 4 * step; turned += step) {
                w.Rotate(step);
            }
            EXPECT_TRUE(SameRecord(w, start));
            TileWalls there = start;
            there.RotateTo(step);
            there.RotateTo(0);
            EXPECT_TRUE(SameRecord(there, start));
        }
    }
}

TEST(WallRecordRotationTest, OneTurnCases) {
    BuildTileSideTables();
    struct Case {
        uint32_t flags;
        uint32_t turnedFlags;
        int32_t side;       // the side in the turned record
        int32_t pattern;    // its pattern
        int32_t wallpaper;  // its wallpaper (diagonals: of face `face`)
        int32_t face;
        int32_t style;
    };
    const Case cases[] = {
        {1, 2, 2, 10, 20, 0, 0},     // side 1 -> side 2 with its pattern, paper and style
        {2, 4, 4, 11, 21, 0, 1},     //
        {4, 8, 8, 12, 22, 0, 2},     //
        {8, 1, 1, 13, 23, 0, 3},     //
        {32, 16, 16, 15, 26, 2, 3},  // diagonal 32 face 1 looks into face 2 of diagonal 16
        {32, 16, 16, 15, 27, 4, 3},  // face 3 -> face 4
        {16, 32, 32, 14, 24, 3, 3},  // diagonal 16 face 2 -> face 3 of diagonal 32
        {16, 32, 32, 14, 25, 1, 3},  // face 4 -> face 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " face " << c.face);
        TileWalls w = SampleRecord(c.flags);
        w.Rotate(1);
        EXPECT_EQ(w.flags, c.turnedFlags);
        EXPECT_EQ(w.rotation, 1);
        EXPECT_EQ(w.GetPattern(c.side), c.pattern);
        EXPECT_EQ(w.GetWallpaper(c.side, c.face), c.wallpaper);
        EXPECT_EQ(w.GetStyle(c.side), c.style);
        EXPECT_EQ(w.diagonalAtXMinus1, 1);  // the neighbour flags stay in the world's orientation
    }
    // The extra bytes of a diagonal tile follow the faces: after one turn diagonal 32's face 1 is
    // face 2 (pattern slot) and face 3 is face 4 (wallpaper slot); after two turns they swap.
    TileWalls d = SampleRecord(32);
    d.Rotate(2);
    EXPECT_EQ(d.patterns[0], 20);
    EXPECT_EQ(d.wallpapers[0], 10);
}

TEST(WallRecordRotationTest, ViewRecordIsTheWorldRecordTurned) {
    cRotatableWorld world(64);
    TileWalls w;
    w.flags = kWallSideXMinus;
    w.patterns[0] = 1;
    w.wallpapers[0] = 7;
    world.SetTileWalls(10, 20, w);
    world.SetRotation(1, true);
    const CTilePt view = CTilePt(10, 20).Rotate(1);
    const TileWalls seen = world.GetViewTileWalls(view);
    EXPECT_EQ(seen.rotation, 1);
    EXPECT_EQ(seen.flags, static_cast<uint32_t>(kWallSideYMinus));
    EXPECT_EQ(seen.GetWallpaper(kWallSideYMinus, 0), 7);
    // Storing the turned record back changes nothing.
    world.SetTileWalls(10, 20, seen);
    EXPECT_EQ(world.GetTileWalls(10, 20).flags, static_cast<uint32_t>(kWallSideXMinus));
    EXPECT_EQ(world.GetTileWalls(10, 20).wallpapers[0], 7);
}

}  // namespace

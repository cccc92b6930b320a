/*
 * Checks the layers of a 64 by 64 world: heights, ground, grass, walls, object ids and lamp light.
 * Commands are sent straight to the world's DoCommand, and a Listener beside it records the
 * broadcasts that follow, in order. The layer tests decorate a world, save it to a resource file
 * in a temporary folder and load it into a second world under various version numbers. The light
 * tests check how offsets to lamps turn with the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResErrors.h"
#include "resfile/swap/ByteSwap.h"
#include "sim/house/Random.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/RoomManager.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// Records every broadcast it sees.
class Listener : public Commander {
public:
    // Codes are kept in order of arrival, and tests compare that order. A listener made after the
    // world does not see broadcasts from its construction.
    int16_t DoCommand(int16_t code, int32_t) override {
        codes.push_back(code);
        return 0;
    }
    std::vector<int16_t> codes;
};

// The height of a point inside a triangle from its barycentric weights.
double Barycentric(double px, double py, const double a[3], const double b[3], const double c[3]) {
    // This is twice the signed area of the triangle, and a degenerate one would divide by zero.
    // The two triangles used below give 256 and -256.
    const double det = (b[1] - c[1]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[1] - c[1]);
    const double wa = ((b[1] - c[1]) * (px - c[0]) + (c[0] - b[0]) * (py - c[1])) / det;
    const double wb = ((c[1] - a[1]) * (px - c[0]) + (a[0] - c[0]) * (py - c[1])) / det;
    return wa * a[2] + wb * b[2] + (1 - wa - wb) * c[2];
}

TEST(WorldElevationTest, MatchesBarycentricInterpolationOnBothTriangles) {
    cFixedWorld world(64);
    const int x = 12;
    const int y = 40;
    // c0 corner (x, y+1), c1 corner (x, y), c2 corner (x+1, y), c3 corner (x+1, y+1).
    const uint8_t corners[][4] = {{10, 10, 10, 10}, {7, 3, 30, 12}, {64, 0, 5, 33}, {1, 50, 2, 49}};
    for (const auto& c : corners) {
        world.Altitude().SetCell(x, y, AltitudeCell(c[0], c[1], c[2], c[3]));
        // Corners as (fx, fy, height), fx along x and fy along y in sixteenths.
        const double low[3] = {0, 0, static_cast<double>(c[1])};
        const double high[3] = {16, 16, static_cast<double>(c[3])};
        const double alongX[3] = {16, 0, static_cast<double>(c[2])};
        const double alongY[3] = {0, 16, static_cast<double>(c[0])};
        for (int fx = 0; fx < 16; ++fx) {
            for (int fy = 0; fy < 16; ++fy) {
                WorldPoint p;
                p.h = x * 16 + fx;
                p.v = y * 16 + fy;
                // The tile is folded along the diagonal from c1 to c3. With corners 7, 3, 30, 12
                // and the point (8, 4), the weights are 0.5 of 3, 0.25 of 30 and 0.25 of 12, which
                // makes 12. On the diagonal itself both triangles agree.
                const double want =
                    fx >= fy ? Barycentric(fx, fy, low, alongX, high) : Barycentric(fx, fy, low, alongY, high);
                ASSERT_NEAR(world.GetElevation(p), want, 1e-4) << fx << "," << fy;
            }
        }
        WorldPoint corner;
        corner.SetTile(x, y);
        EXPECT_EQ(world.GetElevation(corner), c[1]);
    }
}

TEST(WorldTerrainTest, FlattenAndCheck) {
    cRotatableWorld world(64);
    Listener listener;
    EXPECT_EQ(world.DoCommand(kCmdFlattenTerrain, 0), 1);
    EXPECT_EQ(listener.codes, (std::vector<int16_t>{kCmdWorldChanged, kCmdViewLookChanged}));
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            ASSERT_EQ(world.GetCornerHeights(x, y), AltitudeCell(10, 10, 10, 10)) << x << "," << y;
        }
    }
    std::string text = "old";
    // The old text is there to show that the check replaces the string and does not append to it.
    world.CheckTerrain(text);
    EXPECT_EQ(text, "No errors found");

    world.SetCornerHeight(30, 30, 16);  // a grade of 6 on the four tiles around the corner
    world.CheckTerrain(text);
    EXPECT_EQ(text, "Illegal grade found. ");
    // The bad grade at (30, 30) is still in place, so both messages come, height first.
    world.SetCornerHeight(50, 50, 65);
    world.CheckTerrain(text);
    EXPECT_EQ(text, "Illegal height found. Illegal grade found. ");

    listener.codes.clear();
    EXPECT_EQ(world.DoCommand(kCmdComputeRooms, 0), 1);  // the rooms' statistics follow
    EXPECT_EQ(listener.codes, (std::vector<int16_t>{kCmdRoomsChanged}));
    EXPECT_EQ(world.DoCommand(999, 0), 0);
}

TEST(WorldTerrainTest, HillsKeepSharedCornersEqualAndGroundCommands) {
    cFixedWorld world(64);
    SetRandomSeed(77);
    world.DoCommand(kCmdRaiseHills, 0);
    // Corner (x, y) is stored four times: as byte 1 of its own tile, 2 of the tile at x - 1, 0 of
    // the one at y - 1 and 3 of the diagonal one. Starting at 1 keeps those neighbours inside the
    // grid.
    for (int x = 1; x < 64; ++x) {
        for (int y = 1; y < 64; ++y) {
            const uint8_t h = world.Altitude().GetCorner(x, y, 1);
            ASSERT_EQ(world.Altitude().GetCorner(x - 1, y, 2), h);
            ASSERT_EQ(world.Altitude().GetCorner(x, y - 1, 0), h);
            ASSERT_EQ(world.Altitude().GetCorner(x - 1, y - 1, 3), h);
            ASSERT_LE(h, 30);
        }
    }
    world.DoCommand(kCmdFillGround4, 0);
    EXPECT_EQ(*world.Ground().Cell(63, 0), 4);
    world.DoCommand(kCmdRandomizeGround, 0);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            ASSERT_LE(*world.Ground().Cell(x, y), 4);
        }
    }
}

// The two worlds are built under different random seeds and must still get the same grass, and the
// seed set by the caller must survive the construction. Later tests rely on this when they use a
// fresh world as reference.
TEST(WorldGrassTest, SameGrassEveryTimeAndTheSeedIsKept) {
    SetRandomSeed(12345);
    cFixedWorld first(64);
    EXPECT_EQ(GetRandomSeed(), 12345u);
    SetRandomSeed(999);
    cFixedWorld second(64);
    EXPECT_EQ(std::memcmp(first.Grass().Cell(0, 0), second.Grass().Cell(0, 0), 64 * 64), 0);
    EXPECT_EQ(std::memcmp(first.Grass().Cell(0, 0), first.TargetGrass().Cell(0, 0), 64 * 64), 0);
    int distinct = 0;
    for (int x = 1; x < 64; ++x) {
        distinct += *first.Grass().Cell(x, 7) != *first.Grass().Cell(x - 1, 7) ? 1 : 0;
    }
    EXPECT_GT(distinct, 10);  // varied grass, not a flat fill
}

TEST(WorldGrassTest, GrowthNeverPassesTheTargetNorTouchesTheOuterRing) {
    cRotatableWorld world(64);
    std::vector<int8_t> target(64 * 64);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            // The target is copied before any growth, so the limit checked below does not move
            // even if the layer does.
            target[static_cast<size_t>(x * 64 + y)] = static_cast<int8_t>(*world.TargetGrass().Cell(x, y));
            // Cut everything but every fourth column back as far as it goes.
            if (x % 4 != 0) {
                *world.Grass().Cell(x, y) = static_cast<uint8_t>(-128);
            }
        }
    }
    Listener listener;
    for (int round = 0; round < 80; ++round) {
        world.DoCommand(kCmdGrowGrass, 0);
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                // Cells are unsigned bytes, so -128 is stored as 128. Without the cast the
                // shortest grass would compare as taller than its target.
                const auto grass = static_cast<int8_t>(*world.Grass().Cell(x, y));
                ASSERT_LE(grass, target[static_cast<size_t>(x * 64 + y)]);
                // Columns 0, 4, 8 and so on were not cut, so they are left out. The other ring
                // cells must stay at -128 through all 80 rounds.
                if ((x == 0 || y == 0 || x == 63 || y == 63) && x % 4 != 0) {
                    ASSERT_EQ(grass, -128);
                }
            }
        }
    }
    EXPECT_EQ(static_cast<int8_t>(*world.Grass().Cell(30, 30)), target[30 * 64 + 30]);  // grown back
    EXPECT_EQ(std::vector<int16_t>(listener.codes.begin(), listener.codes.begin() + 3),
              (std::vector<int16_t>{kCmdViewLookChanged, kCmdWorldChanged, kCmdViewLookChanged}));
}

class WorldLayersTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Members are initialised in the order of their declaration, so the folder has to stay above
    // the path that is made from it.
    std::string path = folder.File("house.iff");

    void SetUp() override {
        IFFResFile maker;
        ASSERT_EQ(maker.Create(PName(path).bytes), 0);
    }

    // Holds a Pascal string, a length byte followed by up to 255 characters. When used as a
    // temporary, its bytes are valid only until the end of the call it is passed to.
    struct PName {
        uint8_t bytes[256];
        explicit PName(const std::string& text) { CopyCStrToPStr255(text.c_str(), bytes); }
    };

    // Different values go into the different layers, so a layer loaded from the wrong resource
    // would show up.
    static void Decorate(cFixedWorld& world) {
        world.SetCornerHeight(10, 10, 13);
        world.Floors(1).Cell(3, 4)[0] = 7;
        TileWalls w;
        w.flags = kWallSideXMinus | kWallSideYMinus;
        w.patterns[0] = 1;
        w.patterns[1] = 1;
        w.wallpapers[0] = 5;
        world.SetTileWalls(20, 20, w);
        world.Objects(1).Set<uint16_t>(8, 9, 0x0102);  // ids that a byte swap would change
        world.Objects(1).Set<uint16_t>(8, 10, 0x7F01);
        world.Ground().Cell(1, 1)[0] = 3;
        world.Rooms(1).Cell(2, 2)[0] = 4;
        world.Grass().Cell(5, 5)[0] = 99;
    }
};

TEST_F(WorldLayersTest, SaveAndLoadRoundTripKeepsObjectIds) {
    {
        cFixedWorld world(64);
        Decorate(world);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(world.SaveLayers(&file, kWorldSaveVersion), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    cRotatableWorld loaded(64);
    Listener listener;
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    ASSERT_EQ(loaded.LoadLayers(&file, kWorldSaveVersion), 0);
    EXPECT_EQ(loaded.Altitude().GetCorner(10, 10, 1), 13);
    // The same corner read from the diagonal neighbour, whose byte 3 it is.
    EXPECT_EQ(loaded.Altitude().GetCorner(9, 9, 3), 13);
    EXPECT_EQ(loaded.Floors(1).Cell(3, 4)[0], 7);
    EXPECT_EQ(loaded.GetTileWalls(20, 20).flags, static_cast<uint32_t>(kWallSideXMinus | kWallSideYMinus));
    // Decorate wrote only tile (20, 20); the edge it shares with (19, 20) appears there as the
    // opposite side.
    EXPECT_EQ(loaded.GetTileWalls(19, 20).flags, static_cast<uint32_t>(kWallSideXPlus));
    EXPECT_EQ(loaded.GetCornerWalls(CTilePt(20, 20, 1)), 4 | 8);  // rebuilt from the walls
    EXPECT_EQ(loaded.CornerWalls(1).Cell(20, 20)[0], 4 | 8);
    EXPECT_EQ(loaded.GetObjectIdAtXY(8, 9), 0x0102);
    EXPECT_EQ(loaded.GetObjectIdAtXY(8, 10), 0x7F01);
    EXPECT_EQ(loaded.Ground().Cell(1, 1)[0], 3);
    EXPECT_EQ(loaded.Rooms(1).Cell(2, 2)[0], 4);
    EXPECT_EQ(loaded.Grass().Cell(5, 5)[0], 99);
    EXPECT_EQ(loaded.Altitude().GetName(), "altitude");
    EXPECT_EQ(loaded.Objects(1).GetName(), "objects");
    EXPECT_EQ(listener.codes, (std::vector<int16_t>{kCmdViewLookChanged, kCmdWorldChanged}));
}

// One file without grass is loaded as version 16 and as 11. Both must end up with the generated
// grass and not the 99 of Decorate, but only version 11 asks for the rooms to be computed.
TEST_F(WorldLayersTest, OldVersionsGenerateGrassAndRecomputeRooms) {
    {
        cFixedWorld world(64);
        Decorate(world);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(world.SaveLayers(&file, 16), 0);  // no grass layers
        ASSERT_EQ(file.Close(), 0);
    }
    cFixedWorld fresh(64);
    for (int version : {16, 11}) {
        SCOPED_TRACE(version);
        cFixedWorld loaded(64);
        Listener listener;
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(loaded.LoadLayers(&file, version), 0);
        EXPECT_EQ(loaded.Grass().Cell(5, 5)[0], fresh.Grass().Cell(5, 5)[0]);
        const bool rooms =
            std::find(listener.codes.begin(), listener.codes.end(), kCmdComputeRooms) != listener.codes.end();
        EXPECT_EQ(rooms, version <= 11);
    }
    cFixedWorld loaded(64);
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    EXPECT_NE(loaded.LoadLayers(&file, 19), 0);  // grass asked for but not stored
}

TEST_F(WorldLayersTest, ObjectIdsOfTheOtherByteOrderAreSwappedAndWrongSizesRefused) {
    {
        cFixedWorld world(64);
        Decorate(world);
        IFFResFile file;
        ASSERT_EQ(file.Open(path.c_str(), 0), 0);
        ASSERT_EQ(world.SaveLayers(&file, 19), 0);
        // Replace the objects layer by one written big-endian, unconverted.
        const int32_t size = static_cast<int32_t>(Array2D::StoredSize(2, 64, 64));
        MacHandle* big = NewHandle(size);
        std::memset(big->data, 0, static_cast<size_t>(size));
        WriteBig16(big->data, 2);
        WriteBig16(big->data + 2, 64);
        WriteBig16(big->data + 4, 64);
        // The cells follow 8 header bytes and 64 * 4 further bytes, so they start at 264. Cell (8,
        // 9) is number 8 * 64 + 9 = 521, two bytes each, at offset 264 + 1042 = 1306.
        uint8_t* cells = big->data + 8 + 64 * 4;
        WriteBig16(cells + (8 * 64 + 9) * 2, 0x0102);
        file.AddResource(big, kArrayResType, 3, PName("objects").bytes, 0);
        file.WriteResource(big);
        file.ReleaseResource(big);
        DisposeHandle(big);
        // And the ground by a grid of another size.
        Array2D small(1, 32, 32, "ground");
        ASSERT_EQ(small.Save(&file, kArrayResType, 4), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    cFixedWorld loaded(64);
    // A value other than the 3 that Decorate stores, so that a kept layer can be told from a
    // loaded one.
    loaded.Ground().Cell(1, 1)[0] = 2;
    IFFResFile file;
    ASSERT_EQ(file.Open(path.c_str(), 0), 0);
    // The error does not stop the load or undo it: the checks below find the fitting layers
    // replaced.
    EXPECT_EQ(loaded.LoadLayers(&file, 19), kResErrBadFormat);
    EXPECT_EQ(loaded.Objects(1).Get<uint16_t>(8, 9), 0x0102);
    EXPECT_EQ(loaded.Ground().GetRows(), 64);  // the layer that did not fit is kept
    EXPECT_EQ(loaded.Ground().Cell(1, 1)[0], 2);
    EXPECT_EQ(loaded.Floors(1).Cell(3, 4)[0], 7);  // the others loaded all the same
}

TEST(WorldLightTest, LightCellsTurnWithTheView) {
    cRotatableWorld world(64);
    TileLightCell& cell = world.LightMap().At(63, 0);
    EXPECT_EQ(cell.light1[0], TileLightCell::kNoLight);
    cell.light1[0] = 2;
    cell.light1[1] = -1;
    world.SetRotation(1, false);
    // The map itself stays in the world's orientation. Tile (63, 0) is seen at (63, 63) after one
    // turn, and the offset (2, -1) is turned to (1, 2) on reading, while an empty slot keeps its
    // marker.
    const CTilePt view = CTilePt(63, 0).Rotate(1);
    const TileLightCell seen = world.GetTileLightCell(view);
    EXPECT_EQ(seen.light1[0], 1);  // (dx, dy) -> (-dy, dx)
    EXPECT_EQ(seen.light1[1], 2);
    EXPECT_EQ(seen.light2[0], TileLightCell::kNoLight);
}

// One turn takes (2, -1) to (1, 2), two to (-2, 1) and three to (-1, -2). Other counts are not
// reduced modulo 4: 5 does not act as 1, nor -1 as 3, and the cell stays as it was.
TEST(WorldLightTest, LightCellTurnsByOneToThreeQuarterTurnsOnly) {
    const struct {
        int turns;
        int8_t dx, dy;
    } cases[] = {{0, 2, -1}, {1, 1, 2}, {2, -2, 1}, {3, -1, -2}, {4, 2, -1}, {-1, 2, -1}, {5, 2, -1}};
    for (const auto& c : cases) {
        TileLightCell cell;
        cell.AddLight(2, -1);
        cell.Rotate(c.turns);
        EXPECT_EQ(cell.light1[0], c.dx) << c.turns;
        EXPECT_EQ(cell.light1[1], c.dy) << c.turns;
        EXPECT_EQ(cell.light2[0], TileLightCell::kNoLight) << c.turns;
        EXPECT_EQ(cell.CountLights(), 1) << c.turns;
    }
}

TEST(WorldLightTest, ALampNearTheEdgeLightsOnlyThePlayableTiles) {
    TileLightMap map;
    EXPECT_EQ(map.AddLightSource(CTilePt(2, 10)), 4);
    for (int x = 0; x <= 8; ++x) {
        // To the right the light reaches 2 + 4 = 6. To the left it stops at column 1, as column 0
        // belongs to the outer ring.
        EXPECT_EQ(map.At(x, 10).CountLights(), x >= 1 && x <= 6 ? 1 : 0) << x;
    }
}

}  // namespace

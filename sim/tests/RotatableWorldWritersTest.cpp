// The tools' grid writers: a tile given in the view's orientation lands on its world tile at every
// rotation, a walls record comes back turned to the world, and the readers answer for the same tile.
#include <gtest/gtest.h>

#include "sim/world/cRotatableWorld.h"

namespace {

TEST(RotatableWorldWritersTest, WritesInTheViewAndReadsBackInTheWorld) {
    struct Case {
        int32_t rotation;
        CTilePt world;       // where view tile (10, 20) lies
        uint32_t worldSide;  // the view's x-1 wall, seen from the world
    };
    // One quarter turn of the view shows world tile (x, y) at (63 - y, x).
    const Case cases[] = {{0, CTilePt(10, 20), kWallSideXMinus},
                          {1, CTilePt(20, 53), kWallSideYPlus},
                          {2, CTilePt(53, 43), kWallSideXPlus},
                          {3, CTilePt(43, 10), kWallSideYMinus}};
    const CTilePt view(10, 20);
    for (const Case& c : cases) {
        cRotatableWorld world(64);
        world.SetRotation(c.rotation, true);
        ASSERT_EQ(world.ViewToWorld(view), c.world) << c.rotation;
        world.SetFloorAt(view, 7);
        world.SetGrassAt(view, 8);
        world.SetGroundAt(view, 9);
        EXPECT_EQ(*world.Floors(1).Cell(c.world.x, c.world.y), 7) << c.rotation;
        EXPECT_EQ(*world.Grass().Cell(c.world.x, c.world.y), 8) << c.rotation;
        EXPECT_EQ(*world.Ground().Cell(c.world.x, c.world.y), 9) << c.rotation;
        EXPECT_EQ(world.GetFloorAt(view), 7);
        EXPECT_EQ(world.GetGrassAt(view), 8);
        world.SetGroundAtXY(view.x, view.y, 11);
        EXPECT_EQ(world.GetGroundAtXY(view.x, view.y), 11);

        EXPECT_FALSE(world.HasWallsAt(view));
        TileWalls walls = world.GetViewTileWalls(view);
        ASSERT_EQ(walls.rotation, c.rotation);
        walls.flags = kWallSideXMinus;
        walls.patterns[0] = 3;
        world.SetViewTileWalls(view, walls);
        EXPECT_EQ(world.GetTileWalls(c.world.x, c.world.y).flags, c.worldSide) << c.rotation;
        EXPECT_EQ(world.GetViewTileWalls(view).flags, static_cast<uint32_t>(kWallSideXMinus)) << c.rotation;
        EXPECT_TRUE(world.HasWallsAt(view)) << c.rotation;
        EXPECT_FALSE(world.HasWallsAt(CTilePt(30, 30))) << c.rotation;
    }
}

TEST(RotatableWorldWritersTest, FlatTilesAndTheLotsEdge) {
    cRotatableWorld world(64);
    world.SetRotation(1, true);
    const CTilePt view(30, 30);
    EXPECT_TRUE(world.IsFlatTile(view));
    world.SetAltitude(view, 0x05050505);
    EXPECT_TRUE(world.IsFlatTile(view));
    world.SetAltitude(view, 0x05050506);
    EXPECT_FALSE(world.IsFlatTile(view));
    EXPECT_TRUE(world.IsFlatTile(CTilePt(33, 30)));

    const struct {
        int32_t x, y;
        bool outside;
    } edges[] = {{1, 1, false}, {62, 62, false}, {0, 5, true}, {5, 63, true}, {-1, 5, true}, {63, 1, true}};
    for (const auto& e : edges)
        EXPECT_EQ(IsOutsideLot(e.x, e.y), e.outside) << e.x << "," << e.y;
}

}  // namespace

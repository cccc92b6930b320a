// The wall tool's gestures on an empty plot: lines both ways with their cost and length, diagonals,
// refused corners, funds that run out, erasing, the rectangle with Shift pressed mid-drag, the small
// step inside the start tile, sides that are never erased, and undo and redo with exact refunds.
#include <gtest/gtest.h>

#include "game/tests/WallToolFixture.h"
#include "game/tools/WallGeometry.h"
#include "game/tools/WallUndoable.h"
#include "view/house/HouseViewer.h"

namespace {

// Every gesture edits the house world as it goes, so the tests read sides, pending cost and cursor
// text in the middle of a drag. Funds are compared with the fixture's starting sum once the
// release has paid.
class WallToolTest : public ToolHouseFixture {
protected:
    WallToolTest() { SetCurrentTool(&tool); }
    // The body runs while the tool member still exists. The base fixture also clears the current
    // tool, but only after this class's members are gone, which would leave a dangling pointer in
    // between.
    ~WallToolTest() override { SetCurrentTool(nullptr); }
    SoundCountingTool<cNewWallTool> tool{&tools.GetUndoManager()};
    UndoManager& Undo() { return tools.GetUndoManager(); }
};

TEST_F(WallToolTest, ALineBuildsTheSameFourWallsWhicheverWayItIsDrawn) {
    struct Case {
        int fromX, toX;
    } const cases[] = {{10, 14}, {14, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromX);
        Press(tool, c.fromX, 10);
        Drag(tool, c.toX, 10);
        EXPECT_EQ(tool.GetPendingCost(), 4 * kWallPrice);
        EXPECT_EQ(CursorText(tool), "4");
        Release(tool, c.toX, 10);
        EXPECT_EQ(Funds(), kStartFunds - 4 * kWallPrice);
        // Walls belong to the tiles between the corners: a drag between corners 10 and 14 fills
        // tiles 10 to 13. Tiles 9 and 14 are read too, to show that nothing spills past either
        // end.
        for (int x = 9; x <= 14; ++x)
            EXPECT_EQ(Sides(x, 10), x >= 10 && x <= 13 ? static_cast<uint32_t>(kWallSideYMinus) : 0u) << x;
        EXPECT_EQ(CursorText(tool), "");
        Undo().Undo();
        EXPECT_EQ(Funds(), kStartFunds);
        EXPECT_EQ(Sides(10, 10), 0u);
        // Both directions share one house and one tool, so the second pass has to start with the
        // first pass's history dropped as well as its walls and cost undone.
        Undo().ClearAll();
    }
}

TEST_F(WallToolTest, ADiagonalShowsOneNumber) {
    Press(tool, 10, 10);
    Drag(tool, 13, 13);
    EXPECT_EQ(CursorText(tool), "3");
    EXPECT_EQ(tool.GetPendingCost(), 3 * kWallPrice);
    // No release has happened yet; the diagonals are already in the world during the drag, one in
    // each tile crossed.
    for (int i = 10; i < 13; ++i)
        EXPECT_EQ(Sides(i, i), static_cast<uint32_t>(kWallDiagonal32)) << i;
}

TEST_F(WallToolTest, APressOnAnEdgeCornerIsDeniedAndBuildsNothing) {
    Press(tool, 1, 5);
    Drag(tool, 1, 9);
    Release(tool, 1, 9);
    // Press sends a drag after the button goes down, and two more events follow, yet the refusal
    // sounds once: the rest of a denied gesture is ignored.
    EXPECT_EQ(tool.denied, 1);
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_FALSE(tool.GetRecord()->HasChanges());
    EXPECT_EQ(Sides(1, 5), 0u);
    EXPECT_EQ(Funds(), kStartFunds);
}

TEST_F(WallToolTest, FundsForTwoWallsBuildTwoAndTheReleaseTakesThemBack) {
    // 250 covers two walls but not a third, while the drag asks for five.
    SetFunds(250);
    Press(tool, 10, 10);
    Drag(tool, 15, 10);
    EXPECT_TRUE(tool.IsOverBudget());
    EXPECT_EQ(tool.GetPendingCost(), 2 * kWallPrice);
    EXPECT_EQ(Sides(11, 10), static_cast<uint32_t>(kWallSideYMinus));
    EXPECT_EQ(Sides(12, 10), 0u);
    EXPECT_GE(tool.denied, 1);
    Release(tool, 15, 10);
    // Release commits any cost still pending after MouseUp, so unchanged funds mean the gesture
    // was dropped whole, its cost along with its two walls.
    EXPECT_EQ(Funds(), 250);
    EXPECT_EQ(Sides(10, 10), 0u);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(WallToolTest, CtrlErasesThreeWallsFreeWithAnExplosionEach) {
    Press(tool, 10, 10);
    Drag(tool, 13, 10);
    Release(tool, 13, 10);
    ASSERT_EQ(Funds(), kStartFunds - 3 * kWallPrice);
    Press(tool, 10, 10, ToolEvent::kControl);
    // The drag goes corner by corner, taking in one more wall each time. A count of exactly three
    // shows that walls already erased do not explode again as the line grows.
    Drag(tool, 11, 10, ToolEvent::kControl);
    Drag(tool, 12, 10, ToolEvent::kControl);
    Drag(tool, 13, 10, ToolEvent::kControl);
    EXPECT_EQ(tool.explosions, 3);
    EXPECT_EQ(tool.GetPendingCost(), 0);
    Release(tool, 13, 10, ToolEvent::kControl);
    for (int x = 10; x <= 12; ++x)
        EXPECT_EQ(Sides(x, 10), 0u) << x;
    // Erasing gives no refund: the price of the three walls stays spent.
    EXPECT_EQ(Funds(), kStartFunds - 3 * kWallPrice);
    // Undoing the erase brings them back, free.
    Undo().Undo();
    EXPECT_EQ(Sides(12, 10), static_cast<uint32_t>(kWallSideYMinus));
    EXPECT_EQ(Funds(), kStartFunds - 3 * kWallPrice);
}

TEST_F(WallToolTest, SidesOfPatternThreeOrFourAreNeverErased) {
    for (const int32_t pattern : {kFixedWallPatternA, kFixedWallPatternB}) {
        SCOPED_TRACE(pattern);
        TileWalls walls = World().GetViewTileWalls(CTilePt(10, 10));
        // The side is written straight into the world because the test needs a chosen pattern on
        // it.
        walls.flags |= kWallSideYMinus;
        walls.patterns[SideIndex(kWallSideYMinus)] = pattern;
        World().SetViewTileWalls(CTilePt(10, 10), walls);
        Press(tool, 10, 10, ToolEvent::kControl);
        Drag(tool, 11, 10, ToolEvent::kControl);
        Release(tool, 11, 10, ToolEvent::kControl);
        EXPECT_EQ(Sides(10, 10), static_cast<uint32_t>(kWallSideYMinus));
        EXPECT_EQ(World().GetViewTileWalls(CTilePt(10, 10)).patterns[SideIndex(kWallSideYMinus)], pattern);
        // The counter is not reset between patterns, so zero here covers the passes so far.
        EXPECT_EQ(tool.explosions, 0);
    }
}

TEST_F(WallToolTest, ShiftSwitchesToTheRectangleAtOnceAndBack) {
    Press(tool, 10, 10);
    Drag(tool, 13, 10);
    EXPECT_EQ(tool.GetPendingCost(), 3 * kWallPrice);
    // The mouse goes on to (13, 11), still a line along x, then Shift turns it into a 3 x 1 rectangle.
    Drag(tool, 13, 11);
    EXPECT_EQ(tool.GetPendingCost(), 3 * kWallPrice);
    // A key event carries no corner, so the tool has to rebuild the shape from the last drag, at
    // (13, 11).
    EXPECT_TRUE(tool.KeyDown(VK_SHIFT, 0));
    EXPECT_EQ(CursorText(tool), "3 x 1");
    // The outline of 3 x 1 is 2 * (3 + 1) = 8 walls. Its far edges are owned by the neighbouring
    // tiles, hence the checks on (13, 10) and (12, 11).
    EXPECT_EQ(tool.GetPendingCost(), 8 * kWallPrice);
    EXPECT_EQ(Sides(10, 10), static_cast<uint32_t>(kWallSideXMinus | kWallSideYMinus));
    EXPECT_EQ(Sides(13, 10), static_cast<uint32_t>(kWallSideXMinus));
    EXPECT_EQ(Sides(12, 11), static_cast<uint32_t>(kWallSideYMinus));
    EXPECT_TRUE(tool.KeyUp(VK_SHIFT, 0));
    EXPECT_EQ(tool.GetPendingCost(), 3 * kWallPrice);
    EXPECT_EQ(Sides(10, 10), static_cast<uint32_t>(kWallSideYMinus));
    EXPECT_EQ(Sides(13, 10), 0u);
    EXPECT_FALSE(tool.KeyDown('A', 0));
    Release(tool, 13, 11);
    EXPECT_EQ(Funds(), kStartFunds - 3 * kWallPrice);
}

TEST_F(WallToolTest, ASmallMoveUpAndLeftInsideTheStartTileStepsToTheCornerAboveIt) {
    tool.MouseDown(10 * 16, 10 * 16, 0, ToolEvent::At(400, 300));
    // The same corner, the mouse three pixels left and twenty up: beyond the threshold at any zoom but 3.
    tool.MouseDrag(10 * 16 + 2, 10 * 16 + 2, 0, ToolEvent::At(397, 280));
    // The mouse moved by (-3, -20), mostly up, which is the step (-1, -1) from (10, 10).
    EXPECT_EQ(tool.GetRecord()->GetEnd(), CTilePt(9, 9));
    EXPECT_EQ(Sides(9, 9), static_cast<uint32_t>(kWallDiagonal32));
    // Back at the press position it stays on the start.
    tool.MouseDrag(10 * 16 + 3, 10 * 16 + 3, 0, ToolEvent::At(400, 300));
    EXPECT_EQ(tool.GetRecord()->GetEnd(), CTilePt(10, 10));
    EXPECT_EQ(Sides(9, 9), 0u);
}

TEST_F(WallToolTest, UndoRefundsAndRedoChargesAgain) {
    Press(tool, 20, 20);
    Drag(tool, 20, 25);
    Release(tool, 20, 25);
    ASSERT_EQ(Funds(), kStartFunds - 5 * kWallPrice);
    ASSERT_EQ(Undo().GetUndoCount(), 1);
    // The second round shows that a redone entry can be undone again with the same refund and
    // charge.
    for (int round = 0; round < 2; ++round) {
        Undo().Undo();
        EXPECT_EQ(Funds(), kStartFunds);
        EXPECT_EQ(Sides(20, 22), 0u);
        Undo().Redo();
        EXPECT_EQ(Funds(), kStartFunds - 5 * kWallPrice);
        EXPECT_EQ(Sides(20, 22), static_cast<uint32_t>(kWallSideXMinus));
    }
    // Finishing filled the unset wallpapers and patterns.
    const TileWalls walls = World().GetViewTileWalls(CTilePt(20, 22));
    // Read after the last redo, so redoing must bring back the finished values too.
    EXPECT_EQ(walls.patterns[SideIndex(kWallSideXMinus)], 1);
    EXPECT_EQ(walls.wallpapers[SideIndex(kWallSideXMinus)], 0);
}

TEST(WallDragThresholdTest, TheThresholdFollowsTheViewsTileSizeAtEachZoom) {
    // isqrt((w * w + h * h) / 4) for the view's tiles 32 x 8, 64 x 16 and 128 x 32.
    const struct { int32_t zoom, threshold; } cases[] = {{1, 16}, {2, 32}, {3, 65}};
    HouseViewer viewer;
    for (const auto& c : cases) {
        viewer.SetZoom(c.zoom, true);
        ASSERT_EQ(viewer.GetTileWidth(), 16 << c.zoom);
        // Zoom 2 gives (64 * 64 + 16 * 16) / 4 = 1088, one short of 33 * 33, so the root is cut
        // down to 32.
        EXPECT_EQ(GetViewWallDragThreshold(), c.threshold) << c.zoom;
    }
}

}  // namespace

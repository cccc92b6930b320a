// The floor tool's gestures: the hover preview and its price, rectangles charged on release and undone
// to the old floors, dragging back, half tiles beside diagonal walls, funds that run out, whole rooms with
// Shift, slopes, and floor ids the prices do not know.
#include <gtest/gtest.h>

#include "game/tests/WallToolFixture.h"
#include "game/tools/FloorPrices.h"
#include "game/tools/FloorUndoable.h"
#include "game/tools/cNewFloorTool.h"
#include "sim/world/AltitudeGrid.h"

namespace {

// Makes the floor tool current for each test and turns tile numbers into the mouse gestures the
// tool receives. A gesture is a press, drags and a release, and the release helper also pays the
// price that is left pending.
class FloorToolTest : public ToolHouseFixture {
protected:
    FloorToolTest() { SetCurrentTool(&tool); }
    // Runs before the member tool is destroyed, so the current tool is not left pointing at a dead
    // object.
    ~FloorToolTest() override { SetCurrentTool(nullptr); }
    // Tile (x, y) and its centre.
    static void PressTile(cTool& t, int x, int y, uint16_t modifiers = 0) {
        // The vertical position comes first. A tile is 16 units wide and 8 more reach its middle,
        // so tile 10 gives 168. The drag to the same point makes even a one-tile gesture pass
        // through MouseDrag.
        t.MouseDown(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
        t.MouseDrag(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
    }
    static void DragTile(cTool& t, int x, int y, uint16_t modifiers = 0) {
        t.MouseDrag(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
    }
    static void ReleaseTile(cTool& t, int x, int y) {
        t.MouseUp(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0));
        // A gesture that leaves no price pending, such as a denied one, ends without a commit.
        if (t.GetPendingCost() != 0)
            (void)t.CommitCost();
    }
    uint8_t Floor(int x, int y) { return World().GetFloorAt(CTilePt(x, y)); }
    void SetDiagonal(int x, int y, int32_t side) {
        TileWalls walls = World().GetViewTileWalls(CTilePt(x, y));
        // Adds the side to the flags already set. The two zeroed fields hold the floors of the
        // tile's halves once it is split, so both start out empty.
        walls.flags |= static_cast<uint32_t>(side);
        walls.patterns[0] = 0;
        walls.wallpapers[0] = 0;
        World().SetViewTileWalls(CTilePt(x, y), walls);
    }

    // Shares the fixture's undo manager, so the tests can undo and redo what this tool commits.
    SoundCountingTool<cNewFloorTool> tool{&tools.GetUndoManager()};
    UndoManager& Undo() { return tools.GetUndoManager(); }
};

TEST_F(FloorToolTest, AHoverPreviewShowsThePriceAndGoesOffThePlotForFree) {
    tool.SetParameter(3);
    tool.MouseMove(10 * 16 + 8, 10 * 16 + 8, 0, ToolEvent::At(0, 0));
    EXPECT_TRUE(tool.HasHoverPreview());
    EXPECT_EQ(tool.GetPendingCost(), 30);
    // The preview writes the floor into the world itself, which is why leaving the tile has to put
    // the old floor back.
    EXPECT_EQ(Floor(10, 10), 3);
    tool.MouseMove(8, 8, 0, ToolEvent::At(0, 0));
    EXPECT_FALSE(tool.HasHoverPreview());
    EXPECT_EQ(tool.GetPendingCost(), 0);
    EXPECT_EQ(Floor(10, 10), 0);
    EXPECT_EQ(Funds(), kStartFunds);
    // A typed key (a save or quit on its way) takes the unpaid preview back and goes on to the game.
    tool.MouseMove(10 * 16 + 8, 10 * 16 + 8, 0, ToolEvent::At(0, 0));
    ASSERT_EQ(Floor(10, 10), 3);
    EXPECT_FALSE(tool.CharTyped('q', 0));
    EXPECT_EQ(Floor(10, 10), 0);
    EXPECT_EQ(tool.GetPendingCost(), 0);
}

TEST_F(FloorToolTest, ARectangleIsChargedOnReleaseAndUndoneToTheOldFloors) {
    World().SetFloorAt(CTilePt(11, 10), 2);
    tool.SetParameter(1);
    PressTile(tool, 10, 10);
    DragTile(tool, 12, 11);
    ReleaseTile(tool, 12, 11);
    // Three by two tiles at 10 each make 60. The tile that already had floor 2 is charged like the
    // others, with nothing returned for the old floor.
    EXPECT_EQ(Funds(), kStartFunds - 60);
    for (int x = 10; x <= 12; ++x) {
        for (int y = 10; y <= 11; ++y)
            EXPECT_EQ(Floor(x, y), 1) << x << "," << y;
    }
    ASSERT_EQ(Undo().GetUndoCount(), 1);
    Undo().Undo();
    EXPECT_EQ(Funds(), kStartFunds);
    EXPECT_EQ(Floor(11, 10), 2);
    EXPECT_EQ(Floor(10, 10), 0);
    EXPECT_EQ(Floor(12, 11), 0);
    Undo().Redo();
    EXPECT_EQ(Funds(), kStartFunds - 60);
    EXPECT_EQ(Floor(11, 10), 1);
}

TEST_F(FloorToolTest, DraggingBackShrinksTheRectangle) {
    tool.SetParameter(1);
    PressTile(tool, 10, 10);
    DragTile(tool, 13, 10);
    // Four tiles cost 40. Going back to x = 11 leaves two, so the price falls to 20 and the two
    // tiles given up regain their old floor.
    EXPECT_EQ(tool.GetPendingCost(), 40);
    DragTile(tool, 11, 10);
    EXPECT_EQ(tool.GetPendingCost(), 20);
    EXPECT_EQ(Floor(12, 10), 0);
    EXPECT_EQ(Floor(13, 10), 0);
    ReleaseTile(tool, 11, 10);
    EXPECT_EQ(Funds(), kStartFunds - 20);
}

TEST_F(FloorToolTest, HalfASplitTileCostsHalfAndTheOtherHalfKeepsTheOldFloor) {
    World().SetFloorAt(CTilePt(20, 20), 2);
    SetDiagonal(20, 20, kWallDiagonal32);
    tool.SetParameter(4);
    // Left of the diagonal as the screen shows it.
    tool.MouseDown(20 * 16 + 12, 20 * 16 + 2, 0, ToolEvent::At(0, 0));
    tool.MouseDrag(20 * 16 + 12, 20 * 16 + 2, 0, ToolEvent::At(0, 0));
    ReleaseTile(tool, 20, 20);
    // Floor 4 costs 20 for a whole tile, so one half costs 10. The release at the tile's centre
    // does not add the other half.
    EXPECT_EQ(Funds(), kStartFunds - 10);
    const TileWalls walls = World().GetViewTileWalls(CTilePt(20, 20));
    // The painted half is kept in patterns and the other in wallpapers, which takes over the old
    // floor 2. The tile's own floor becomes the split marker.
    EXPECT_EQ(walls.patterns[0], 4);
    EXPECT_EQ(walls.wallpapers[0], 2);
    EXPECT_EQ(Floor(20, 20), kSplitTileFloor);
    Undo().Undo();
    EXPECT_EQ(Floor(20, 20), 2);
    EXPECT_EQ(World().GetViewTileWalls(CTilePt(20, 20)).patterns[0], 0);
    EXPECT_EQ(Funds(), kStartFunds);
}

TEST_F(FloorToolTest, FundsForTwoOfThreeTilesLayNothing) {
    SetFunds(20);
    tool.SetParameter(1);
    PressTile(tool, 10, 10);
    DragTile(tool, 12, 10);
    // Three tiles need 30 and the funds are 20. The whole rectangle is dropped instead of laying
    // the two tiles that could be paid for.
    EXPECT_TRUE(tool.IsOverBudget());
    EXPECT_TRUE(tool.GetRecord()->IsEmpty());
    EXPECT_EQ(Floor(10, 10), 0);
    ReleaseTile(tool, 12, 10);
    EXPECT_EQ(Funds(), 20);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(FloorToolTest, ShiftFillsARoomWithItsHalvesAndOutsideIsDenied) {
    SoundCountingTool<cNewWallTool> walls{&tools.GetUndoManager()};
    SetCurrentTool(&walls);
    // Walls run between tile corners, so (10, 10) to (14, 13) encloses four by three tiles, x from
    // 10 to 13 and y from 10 to 12.
    Press(walls, 10, 10, ToolEvent::kShift);
    Drag(walls, 14, 13, ToolEvent::kShift);
    Release(walls, 14, 13, ToolEvent::kShift);
    // A diagonal inside splits tile (12, 11) into two halves of the same room.
    Press(walls, 12, 11);
    Drag(walls, 13, 12);
    Release(walls, 13, 12);
    ASSERT_EQ(Sides(12, 11), static_cast<uint32_t>(kWallDiagonal32));
    SetCurrentTool(&tool);
    // The walls have just changed, so the rooms are worked out again before the Shift fill depends
    // on them.
    World().ComputeRooms();
    // The walls cost money too. Taking this sum off leaves the price of the floors alone.
    const int32_t spent = kStartFunds - Funds();
    tool.SetParameter(4);
    PressTile(tool, 12, 12, ToolEvent::kShift);
    ReleaseTile(tool, 12, 12);
    // Eleven whole tiles and both halves of the split one.
    EXPECT_EQ(kStartFunds - Funds() - spent, 11 * 20 + 2 * 10);
    for (int x = 10; x <= 13; ++x) {
        for (int y = 10; y <= 12; ++y) {
            if (x != 12 || y != 11) {
                EXPECT_EQ(Floor(x, y), 4) << x << "," << y;
            }
        }
    }
    const TileWalls split = World().GetViewTileWalls(CTilePt(12, 11));
    EXPECT_EQ(split.wallpapers[0], 4);
    EXPECT_EQ(split.patterns[0], 4);
    EXPECT_EQ(Floor(12, 11), kSplitTileFloor);
    // This tile lies just beyond the wall at x = 14, so the fill must not have reached it.
    EXPECT_EQ(Floor(14, 12), 0);
    EXPECT_EQ(tool.denied, 0);
    PressTile(tool, 30, 30, ToolEvent::kShift);
    ReleaseTile(tool, 30, 30);
    EXPECT_EQ(tool.denied, 1);
    EXPECT_EQ(Floor(30, 30), 0);
}

TEST_F(FloorToolTest, SlopesAndUnknownFloorIdsAreDenied) {
    // A raised corner under tile (15, 15).
    World().Altitude().SetCorner(15, 15, 1, 2);
    // Floor 1 has a price, so the slope alone refuses the first case. Floors 22 and 255 are
    // refused for having no price.
    struct Case {
        int x;
        int32_t floor;
    } const cases[] = {{15, 1}, {16, 22}, {17, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        // The count is taken anew for each case, so a whole press, drag and release must add
        // exactly one denial.
        const int denied = tool.denied;
        tool.SetParameter(c.floor);
        PressTile(tool, c.x, 15);
        ReleaseTile(tool, c.x, 15);
        EXPECT_EQ(tool.denied, denied + 1);
        EXPECT_EQ(Floor(c.x, 15), 0);
        EXPECT_EQ(Funds(), kStartFunds);
    }
    // Hovering with an unknown floor previews nothing, quietly.
    tool.MouseMove(15 * 16 + 8, 18 * 16 + 8, 0, ToolEvent::At(0, 0));
    // The tool still holds floor 255 from the last case.
    EXPECT_FALSE(tool.HasHoverPreview());
    EXPECT_EQ(Floor(18, 15), 0);
}

}  // namespace

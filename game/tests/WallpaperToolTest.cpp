// The wallpaper tool on a plot with a line of walls and a small room: the hover preview and its price,
// papering the faces dragged over as one record that undo takes back with a refund, stripping with Ctrl,
// a whole room with Shift only when the funds cover it, a press where there is no face, and the funds over
// random gestures.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/tests/WallToolFixture.h"
#include "game/tools/PointedWallFace.h"
#include "game/tools/WallpaperPrices.h"
#include "game/tools/WallpaperUndoable.h"
#include "game/tools/cNewWallpaperTool.h"

namespace {

class WallpaperToolTest : public ToolHouseFixture {
protected:
    // A current tool must leave before it is destroyed.
    ~WallpaperToolTest() override { SetCurrentTool(nullptr); }

    // Adds the side to the tile's walls with its face papered.
    void PutWall(int x, int y, int32_t side, int32_t paper) {
        TileWalls walls = World().GetTileWalls(x, y);
        walls.flags |= static_cast<uint32_t>(side);
        walls.SetWallpaper(paper, side, 0);
        World().SetTileWalls(x, y, walls);
    }
    int32_t Paper(int x, int y, int32_t side) { return World().GetTileWalls(x, y).GetWallpaper(side, 0); }
    // The four walls round tiles 30..31, their eight inner faces bare, and the rooms flooded.
    void BuildRoom() {
        PutWall(30, 30, kWallSideXMinus, 0);
        PutWall(30, 30, kWallSideYMinus, 0);
        PutWall(31, 30, kWallSideYMinus, 0);
        PutWall(31, 30, kWallSideXPlus, 0);
        PutWall(30, 31, kWallSideXMinus, 0);
        PutWall(30, 31, kWallSideYPlus, 0);
        PutWall(31, 31, kWallSideXPlus, 0);
        PutWall(31, 31, kWallSideYPlus, 0);
        World().ComputeRooms();
    }
    std::vector<int32_t> RoomPapers() {
        return {Paper(30, 30, kWallSideXMinus), Paper(30, 30, kWallSideYMinus), Paper(31, 30, kWallSideYMinus),
                Paper(31, 30, kWallSideXPlus),  Paper(30, 31, kWallSideXMinus), Paper(30, 31, kWallSideYPlus),
                Paper(31, 31, kWallSideXPlus),  Paper(31, 31, kWallSideYPlus)};
    }

    // Events at the centre of tile (x, y), on the left of its top corner on the screen.
    static void Move(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseMove(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
    }
    static void Down(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseDown(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
    }
    static void Over(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseDrag(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
    }
    static void Up(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseUp(y * 16 + 8, x * 16 + 8, 0, ToolEvent::At(0, 0, modifiers));
        if (tool.GetPendingCost() != 0)
            (void)tool.CommitCost();
    }

    SoundCountingTool<cNewWallpaperTool> tool{&tools.GetUndoManager()};
};

TEST_F(WallpaperToolTest, TheParameterSelectsTheWallpaper) {
    const struct {
        int32_t parameter;
        int32_t wallpaper;
    } cases[] = {{0, 1}, {1, 2}, {7, 8}, {254, 1}};
    for (const auto& c : cases) {
        tool.SetParameter(c.parameter);
        EXPECT_EQ(tool.GetWallpaper(), c.wallpaper);
        EXPECT_EQ(tool.GetRecord()->GetWallpaper(), c.wallpaper);
    }
    tool.ClearParameter();
    EXPECT_EQ(tool.GetWallpaper(), 1);
    EXPECT_EQ(WallpaperPrice(2), 4);
    EXPECT_EQ(WallpaperPrice(9), 0);
    EXPECT_EQ(WallpaperPrice(-1), 0);
}

TEST_F(WallpaperToolTest, AHoverPreviewsThePaperAndItsPriceAndGoesFreeOffTheWall) {
    PutWall(20, 20, kWallSideXMinus, 0);
    tool.SetParameter(0);
    Move(tool, 20, 20);
    EXPECT_EQ(Paper(20, 20, kWallSideXMinus), 1);
    EXPECT_EQ(tool.GetPendingCost(), 6);
    Move(tool, 25, 25);
    EXPECT_EQ(Paper(20, 20, kWallSideXMinus), 0);
    EXPECT_EQ(tool.GetPendingCost(), 0);
    Move(tool, 20, 20);
    Move(tool, 0, 20);  // off the plot
    EXPECT_EQ(Paper(20, 20, kWallSideXMinus), 0);
    EXPECT_EQ(tool.GetPendingCost(), 0);
    EXPECT_EQ(Funds(), kStartFunds);
}

TEST_F(WallpaperToolTest, DraggingOverFiveFacesChargesThemAndUndoPutsTheOldPapersBack) {
    const int32_t old[5] = {0, 3, 5, 7, 255};
    for (int i = 0; i < 5; ++i)
        PutWall(20, 20 + i, kWallSideXMinus, old[i]);
    tool.SetParameter(1);
    Move(tool, 20, 20);
    Down(tool, 20, 20);
    for (int i = 1; i < 5; ++i)
        Over(tool, 20, 20 + i);
    Up(tool, 20, 24);
    EXPECT_EQ(Funds(), kStartFunds - 20);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Paper(20, 20 + i, kWallSideXMinus), 2);
    EXPECT_EQ(tools.GetUndoManager().GetUndoCount(), 1);
    tools.GetUndoManager().Undo();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Paper(20, 20 + i, kWallSideXMinus), old[i]);
    EXPECT_EQ(Funds(), kStartFunds);
    tools.GetUndoManager().Redo();
    EXPECT_EQ(Paper(20, 23, kWallSideXMinus), 2);
    EXPECT_EQ(Funds(), kStartFunds - 20);
}

TEST_F(WallpaperToolTest, UndoAndRedoTakeTheHoverPreviewBackFirst) {
    PutWall(20, 20, kWallSideXMinus, 0);
    PutWall(20, 21, kWallSideXMinus, 0);
    SetCurrentTool(&tool);
    UndoManager& undo = tools.GetUndoManager();
    tool.SetParameter(0);
    Move(tool, 20, 20);
    Down(tool, 20, 20);
    Up(tool, 20, 20);
    ASSERT_EQ(Funds(), kStartFunds - 6);
    // Previews on another face and on the papered face itself; neither may be paid for or kept.
    for (const int y : {21, 20}) {
        tool.SetParameter(1);
        Move(tool, 20, y);
        ASSERT_EQ(tool.GetPendingCost(), 4);
        undo.Undo();
        EXPECT_EQ(tool.GetPendingCost(), 0);
        EXPECT_EQ(Funds(), kStartFunds);
        EXPECT_EQ(Paper(20, 20, kWallSideXMinus), 0);
        EXPECT_EQ(Paper(20, 21, kWallSideXMinus), 0);
        Move(tool, 20, y);
        undo.Redo();
        EXPECT_EQ(tool.GetPendingCost(), 0);
        EXPECT_EQ(Funds(), kStartFunds - 6);
        Move(tool, 40, 40);
        EXPECT_EQ(Funds(), kStartFunds - 6);
        EXPECT_EQ(Paper(20, 20, kWallSideXMinus), 1);
        EXPECT_EQ(Paper(20, 21, kWallSideXMinus), 0);
    }
}

TEST_F(WallpaperToolTest, CtrlStripsAFaceFreeWithAnExplosion) {
    PutWall(20, 20, kWallSideYMinus, 4);
    Down(tool, 20, 20, ToolEvent::kControl);
    EXPECT_EQ(Paper(20, 20, kWallSideYMinus), 0);
    EXPECT_EQ(tool.GetPendingCost(), 0);
    EXPECT_EQ(tool.explosions, 1);
    Up(tool, 20, 20, ToolEvent::kControl);
    EXPECT_EQ(Funds(), kStartFunds);
    tools.GetUndoManager().Undo();
    EXPECT_EQ(Paper(20, 20, kWallSideYMinus), 4);
}

TEST_F(WallpaperToolTest, ShiftPapersTheWholeRoomOnlyWhenTheFundsCoverIt) {
    BuildRoom();
    SetFunds(47);  // eight faces of 6
    Down(tool, 30, 30, ToolEvent::kShift);
    EXPECT_TRUE(tool.IsOverBudget());
    EXPECT_GE(tool.denied, 1);
    EXPECT_EQ(RoomPapers(), std::vector<int32_t>(8, 0));
    Up(tool, 30, 30, ToolEvent::kShift);
    EXPECT_EQ(Funds(), 47);
    EXPECT_EQ(tools.GetUndoManager().GetUndoCount(), 0);

    SetFunds(48);
    // The press needs a face of its own tile: (31, 31) has only far sides, so it papers nothing.
    Down(tool, 31, 31, ToolEvent::kShift);
    Up(tool, 31, 31, ToolEvent::kShift);
    EXPECT_EQ(RoomPapers(), std::vector<int32_t>(8, 0));
    Down(tool, 30, 31, ToolEvent::kShift);
    Up(tool, 30, 31, ToolEvent::kShift);
    EXPECT_EQ(RoomPapers(), std::vector<int32_t>(8, 1));
    EXPECT_EQ(Funds(), 0);
    // Outside faces of the same walls stay bare.
    EXPECT_EQ(Paper(29, 30, kWallSideXPlus), 0);
    Down(tool, 31, 30, ToolEvent::kShift | ToolEvent::kControl);
    Up(tool, 31, 30, ToolEvent::kShift | ToolEvent::kControl);
    EXPECT_EQ(RoomPapers(), std::vector<int32_t>(8, 0));
    EXPECT_EQ(Funds(), 0);
}

TEST_F(WallpaperToolTest, APressWithoutAFaceIsDenied) {
    Down(tool, 40, 40);
    EXPECT_EQ(tool.denied, 2);  // no face, and nothing to paper
    Up(tool, 40, 40);
    EXPECT_EQ(tools.GetUndoManager().GetUndoCount(), 0);
    EXPECT_EQ(Funds(), kStartFunds);
}

// The sum over every face whose paper differs of the new paper's price.
int32_t PriceOfChange(const std::vector<TileWalls>& before, const std::vector<TileWalls>& after) {
    int32_t price = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        for (int slot = 0; slot < 4; ++slot) {
            if (before[i].wallpapers[slot] != after[i].wallpapers[slot])
                price += WallpaperPrice(after[i].wallpapers[slot]);
        }
    }
    return price;
}

int32_t FacesChanged(const std::vector<TileWalls>& before, const std::vector<TileWalls>& after) {
    int32_t count = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        for (int slot = 0; slot < 4; ++slot)
            count += before[i].wallpapers[slot] != after[i].wallpapers[slot] ? 1 : 0;
    }
    return count;
}

TEST_F(WallpaperToolTest, RandomGesturesChargeExactlyWhatStands) {
    BuildRoom();
    for (int i = 0; i < 6; ++i)
        PutWall(20, 20 + i, kWallSideXMinus, i);
    SetFunds(60);
    const int32_t start = Funds();
    const auto read = [this] {
        std::vector<TileWalls> walls;
        for (int x = 18; x <= 33; ++x) {
            for (int y = 18; y <= 33; ++y)
                walls.push_back(World().GetTileWalls(x, y));
        }
        return walls;
    };
    const uint16_t keys[] = {0, ToolEvent::kControl, ToolEvent::kShift, ToolEvent::kShift | ToolEvent::kControl};
    std::mt19937 random(9);
    std::vector<int32_t> done;
    std::vector<int32_t> undone;
    UndoManager& undo = tools.GetUndoManager();
    for (int round = 0; round < 150; ++round) {
        const uint32_t action = random() % 8;
        // Away from the walls first: no preview is left standing.
        Move(tool, 40, 40);
        if (action == 0 && !done.empty()) {
            undo.Undo();
            undone.push_back(done.back());
            done.pop_back();
        } else if (action == 1 && !undone.empty()) {
            undo.Redo();
            done.push_back(undone.back());
            undone.pop_back();
        } else {
            tool.SetParameter(static_cast<int32_t>(random() % 9));
            const std::vector<TileWalls> before = read();
            const auto tileX = [&random] { return 19 + static_cast<int>(random() % 14); };
            const auto tileY = [&random] { return 19 + static_cast<int>(random() % 14); };
            Move(tool, tileX(), tileY(), keys[random() % 4]);
            Down(tool, tileX(), tileY(), keys[random() % 4]);
            const int drags = static_cast<int>(random() % 5);
            for (int d = 0; d < drags; ++d)
                Over(tool, tileX(), tileY(), keys[random() % 4]);
            const int records = undo.GetUndoCount();
            Up(tool, tileX(), tileY(), keys[random() % 4]);
            const std::vector<TileWalls> after = read();
            if (undo.GetUndoCount() > records) {
                done.push_back(PriceOfChange(before, after));
                undone.clear();
            } else {
                ASSERT_EQ(FacesChanged(before, after), 0) << "round " << round;
            }
        }
        int32_t standing = 0;
        for (const int32_t price : done)
            standing += price;
        ASSERT_EQ(Funds() + standing, start) << "round " << round;
        ASSERT_GE(Funds(), 0);
    }
}

// The face the player points at is read from the point the view draws there, which lies on the wall:
// the tile's walled edge nearest to it, seen from the tile, whichever side of the wall that is.
TEST(WallpaperFaceTest, ThePointOnAWallNamesTheWalledEdgeNearestToIt) {
    constexpr uint32_t kBox = kWallSideXMinus | kWallSideYMinus | kWallSideXPlus | kWallSideYPlus;
    const struct Case {
        uint32_t sides;
        int32_t fv, fh;  // sixteenths inside the tile
        int32_t face;
    } cases[] = {
        {kBox, 8, 1, kWallSideXMinus},
        {kBox, 1, 8, kWallSideYMinus},
        {kBox, 8, 14, kWallSideXPlus},
        {kBox, 14, 8, kWallSideYPlus},
        {kWallSideXPlus, 8, 2, kWallSideXPlus},  // the only wall, however far
        {kWallDiagonal16, 8, 8, kWallDiagonal16},
        {0, 8, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestWallFace(c.sides, 10 * 16 + c.fv, 12 * 16 + c.fh), c.face)
            << c.sides << " at " << c.fv << ", " << c.fh;
}

}  // namespace

// The door tool and the window-pattern tool in the sample lot's walls: the door tool carries the door or
// the window its parameter names, sets it into a wall with a click, deletes one with Ctrl held (undo puts
// it back where and how it stood); the window-pattern tool marks the faces it is dragged over, tells the
// rooms on both sides, and undoes its gesture as one record.
#include <gtest/gtest.h>

#include <vector>

#include "game/tests/ToolHouseTest.h"
#include "game/tools/CursorPlacement.h"
#include "game/tools/OldWindowUndoable.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/cDoorTool.h"
#include "game/tools/cOldWindowTool.h"
#include "host/VirtualKeys.h"
#include "sim/object/cXCursorObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/TileWalls.h"
#include "view/tools/UndoManager.h"

namespace {

// Notes the codes broadcast (with their arguments) while it lives.
class Heard : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        if (code == kCmdRoomDirty || code == kCmdComputeRooms)
            heard.emplace_back(code, argument);
        return 0;
    }
    std::vector<std::pair<int16_t, int32_t>> heard;
};

class DoorToolsTest : public ToolHouseTest {
protected:
    DoorToolsTest() { EXPECT_EQ(house.LoadSampleLot(TOVIS_DATA_FOLDER "GameData/SampleLot.iff"), 0); }
    void Hover(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        tool.MouseMove(V(y), H(x), At(x, y), ToolEvent{0, modifiers});
    }
    void Click(cTool& tool, int x, int y, uint16_t modifiers = 0) {
        Hover(tool, x, y, modifiers);
        tool.MouseDown(V(y), H(x), At(x, y), ToolEvent{0, modifiers});
        tool.MouseUp(V(y), H(x), At(x, y), ToolEvent{0, modifiers});
    }

    Listening<cDoorTool> doors{&tools->GetUndoManager()};
};

TEST_F(DoorToolsTest, TheParameterChoosesTheDoorOrTheWindowOrNothing) {
    const struct Case {
        int32_t parameter;
        uint32_t guid;  // of the carried object's group lead; 0: nothing carried
        bool window;
    } cases[] = {{0, kDoorToolDoorGUID, false}, {1, kDoorToolWindowGUID, true}, {5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        doors.SetParameter(c.parameter);
        SetCurrentTool(&doors);
        EXPECT_EQ(doors.IsWindowMode(), c.window);
        cXObject* carried = doors.GetCarried();
        if (c.guid == 0) {
            EXPECT_EQ(doors.GetCursor(), nullptr);
            const int32_t objects = Module()->GetObjectCount();
            Click(doors, 12, 10);
            EXPECT_EQ(Module()->GetObjectCount(), objects);
            EXPECT_EQ(Undo().GetUndoCount(), 0);
        } else {
            ASSERT_NE(carried, nullptr);
            EXPECT_EQ(ObjectDefinitionRegistry::FindMultiTileLead(carried->GetDefinition())->GetGUID(), c.guid);
        }
        SetCurrentTool(nullptr);
    }
    // Cleared, the tool places the door again.
    doors.ClearParameter();
    EXPECT_EQ(doors.GetDefinition(), Definition(kDoorToolDoorGUID));
}

TEST_F(DoorToolsTest, AWindowGoesIntoTheOuterWallAndCtrlClickDeletesItUntilUndone) {
    doors.SetParameter(1);
    SetCurrentTool(&doors);
    const int32_t funds = Funds();
    // Along the lot's north wall (between rows 9 and 10), where nothing stands against it, the window turns
    // to fit the wall.
    Click(doors, 16, 10);
    EXPECT_EQ(doors.denied, 0);
    const int16_t inside = At(16, 10);
    const int16_t outside = At(16, 9);
    ASSERT_NE(inside, 0);
    ASSERT_NE(outside, 0);
    cXObject* part = GetObjectById(inside);
    EXPECT_EQ(ObjectDefinitionRegistry::FindMultiTileLead(part->GetDefinition())->GetGUID(), kDoorToolWindowGUID);
    EXPECT_EQ(Funds(), funds - 110);
    const int16_t facing = part->GetData(kDataFacing);
    // The wall takes the window's style.
    EXPECT_EQ(World()->GetTileWalls(16, 10).GetPattern(kWallSideYMinus), 2);
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    // Ctrl held: the window under the mouse is highlighted, and deleted on release.
    Hover(doors, 16, 10, ToolEvent::kControl);
    EXPECT_TRUE(doors.IsDeleteMode());
    EXPECT_NE(doors.GetHighlighted(), 0);
    doors.MouseDown(V(10), H(16), inside, ToolEvent{0, ToolEvent::kControl});
    doors.MouseUp(V(10), H(16), inside, ToolEvent{0, ToolEvent::kControl});
    EXPECT_EQ(At(16, 10), 0);
    EXPECT_EQ(At(16, 9), 0);
    EXPECT_EQ(World()->GetTileWalls(16, 10).GetPattern(kWallSideYMinus), 1);
    EXPECT_EQ(Undo().GetUndoCount(), 2);
    // With nothing under the mouse, a Ctrl-click is denied.
    Click(doors, 30, 30, ToolEvent::kControl);
    EXPECT_EQ(doors.denied, 1);

    Undo().Undo();
    const int16_t back = At(16, 10);
    ASSERT_NE(back, 0);
    EXPECT_NE(At(16, 9), 0);
    EXPECT_EQ(GetObjectById(back)->GetData(kDataFacing), facing);
    EXPECT_EQ(World()->GetTileWalls(16, 10).GetPattern(kWallSideYMinus), 2);
    EXPECT_EQ(Funds(), funds - 110);
}

TEST_F(DoorToolsTest, ADoorThatFitsNoWallIsDeniedAndDeleteDiscardsTheCarriedOne) {
    doors.SetParameter(0);
    SetCurrentTool(&doors);
    // Out in the garden there is no wall to cut.
    Click(doors, 40, 30);
    EXPECT_EQ(doors.denied, 1);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    const int16_t carried = doors.GetCarried()->GetId();
    EXPECT_TRUE(doors.KeyDown(VK_DELETE, 0));
    EXPECT_EQ(doors.exploded, 1);
    EXPECT_EQ(GetObjectById(carried), nullptr);
    EXPECT_EQ(doors.GetCursor(), nullptr);
}

TEST_F(DoorToolsTest, TheWindowPatternToolMarksTheFacesPassedAndUndoesThemAsOne) {
    cOldWindowTool& tool = *dynamic_cast<cOldWindowTool*>(tools->SelectById(kToolWindow, 0));
    tool.ClearParameter();
    EXPECT_EQ(tool.GetPattern(), 3);
    SetCurrentTool(&tool);
    const uint8_t inside = World()->GetRoomAt(CTilePt(12, 10));
    const uint8_t outside = World()->GetRoomAt(CTilePt(12, 9));
    ASSERT_NE(inside, outside);
    Heard heard;
    // Pressed and dragged along the north wall, just inside it (the upper wedge of each tile).
    tool.MouseDown(V(10) - 6, H(11), 0, ToolEvent{});
    tool.MouseDrag(V(10) - 6, H(12), 0, ToolEvent{});
    tool.MouseDrag(V(10) - 6, H(13), 0, ToolEvent{});
    tool.MouseUp(V(10) - 6, H(13), 0, ToolEvent{});
    for (int x = 11; x <= 13; ++x)
        EXPECT_EQ(World()->GetTileWalls(x, 10).GetPattern(kWallSideYMinus), 3) << x;
    EXPECT_EQ(World()->GetTileWalls(14, 10).GetPattern(kWallSideYMinus), 1);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    bool insideHeard = false;
    bool outsideHeard = false;
    for (const auto& [code, argument] : heard.heard) {
        insideHeard = insideHeard || (code == kCmdRoomDirty && argument == inside);
        outsideHeard = outsideHeard || (code == kCmdRoomDirty && argument == outside);
    }
    EXPECT_TRUE(insideHeard);
    EXPECT_EQ(outsideHeard, outside < 253);
    heard.heard.clear();

    Undo().Undo();
    for (int x = 11; x <= 13; ++x)
        EXPECT_EQ(World()->GetTileWalls(x, 10).GetPattern(kWallSideYMinus), 1) << x;
    ASSERT_FALSE(heard.heard.empty());
    EXPECT_EQ(heard.heard.back().first, kCmdComputeRooms);
    Undo().Redo();
    EXPECT_EQ(World()->GetTileWalls(12, 10).GetPattern(kWallSideYMinus), 3);
}

TEST_F(DoorToolsTest, TheWindowPatternToolChangesNothingWithoutAWall) {
    cOldWindowTool& tool = *dynamic_cast<cOldWindowTool*>(tools->SelectById(kToolWindow, 0));
    SetCurrentTool(&tool);
    // Out in the garden: no wall, no change, no record.
    const uint32_t before = World()->GetTileWalls(40, 30).flags;
    tool.MouseDown(V(30) - 6, H(40), 0, ToolEvent{});
    tool.MouseUp(V(30) - 6, H(40), 0, ToolEvent{});
    EXPECT_EQ(World()->GetTileWalls(40, 30).flags, before);
    EXPECT_EQ(World()->GetTileWalls(40, 30).GetPattern(kWallSideYMinus), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    // The side under a point of a tile (fx, fy in sixteenths): the wedges towards the four edges cover
    // the whole tile, its middle falling to side 1.
    const struct Case {
        int32_t fx, fy, side;
    } cases[] = {{8, 1, kWallSideYMinus}, {8, 15, kWallSideYPlus}, {1, 8, kWallSideXMinus},
                 {15, 8, kWallSideXPlus}, {8, 8, kWallSideXMinus}, {9, 8, kWallSideXPlus}};
    for (const Case& c : cases)
        EXPECT_EQ(cOldWindowTool::SideUnderPoint(c.fx, c.fy), c.side) << c.fx << ", " << c.fy;
}

}  // namespace

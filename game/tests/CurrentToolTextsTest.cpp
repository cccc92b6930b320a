// The house view reads the current tool through the source the game's tools install: its pending cost
// and the gesture's points while a tool is current, nothing once the tools are gone.
#include <gtest/gtest.h>

#include "game/ToolSet.h"
#include "view/ToolTextSource.h"

namespace {

TEST(CurrentToolTextsTest, TheViewSeesTheCurrentToolWhileTheToolsExist) {
    {
        ToolSet tools(nullptr);
        const ToolTextSource* source = GetToolTextSource();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->HasTool());
        SetCurrentTool(tools.SelectById(5));
        gCurrentTool->AddPendingCost(40);
        gToolDragStart.SetTile(3, 4);
        gToolDragLast.SetTile(7, 8);
        EXPECT_TRUE(source->HasTool());
        EXPECT_EQ(source->GetPendingCost(), 40);
        EXPECT_FALSE(source->IsOverBudget());
        char text[256] = "unchanged";
        EXPECT_FALSE(source->GetCursorText(text, 255));
        EXPECT_EQ(source->GetCostPoint().Tile(), CTilePt(3, 4));
        EXPECT_EQ(source->GetCursorPoint().Tile(), CTilePt(7, 8));
        SetCurrentTool(nullptr);
        EXPECT_FALSE(source->HasTool());
        EXPECT_EQ(source->GetPendingCost(), 0);
    }
    EXPECT_EQ(GetToolTextSource(), nullptr);
}

}  // namespace

// The pie menu that shows the head: its area is the menu's centre and the head's size while the menu is
// attached, and there is none once it is detached.
#include "anim/PieMenuHead.h"

#include <gtest/gtest.h>

#include "framework/gfx/controls/cJXPieMenu.h"

namespace {

TEST(PieMenuHeadTest, TheAreaFollowsTheAttachedMenuAndGoesWithIt) {
    int32_t x = -1;
    int32_t y = -1;
    int32_t size = -1;
    EXPECT_FALSE(GetPieMenuHeadArea(&x, &y, &size));
    cJXPieMenu menu;
    AttachHeadToPieMenu(&menu);
    EXPECT_EQ(GetPieMenuHeadState().direction, -1);
    EXPECT_EQ(GetPieMenuHeadState().smoothedTurn, 0.0f);
    ASSERT_TRUE(GetPieMenuHeadArea(&x, &y, &size));
    EXPECT_EQ(x, menu.GetCentreX());
    EXPECT_EQ(y, menu.GetCentreY());
    EXPECT_EQ(size, 100);
    DetachHeadFromPieMenu();
    EXPECT_FALSE(GetPieMenuHeadArea(&x, &y, &size));
    EXPECT_EQ(GetPieMenuHeadState().menu, nullptr);
}

}  // namespace

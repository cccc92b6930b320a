// The pie menu that shows the head: its area is the menu's centre and the head's size while the menu is
// attached, and there is none once it is detached.
#include "anim/person/PieMenuHead.h"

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

TEST(PieMenuHeadTest, TheHighlightedItemBecomesADirectionByTheMenusSize) {
    const struct {
        int32_t highlighted, count, direction;
    } cases[] = {{-1, 5, -1}, {0, 1, 0}, {1, 2, 4}, {2, 3, 4},  {3, 4, 6},   {4, 5, 4},
                 {6, 7, 6},   {7, 9, 7}, {8, 9, 0}, {9, 12, 4}, {11, 12, 4}, {10, 12, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PieMenuHeadDirection(c.highlighted, c.count), c.direction) << c.highlighted << " of " << c.count;
    }
}

TEST(PieMenuHeadTest, TheHeadsAnglesLeanTowardTheDirectionAndAreAveragedWithTheLastFrame) {
    cJXPieMenu menu;
    AttachHeadToPieMenu(&menu);
    float a = 0.0f;
    float x = 0.0f;
    // No pointer distance and no jitter: only the lean, halved by the first frame's zero angles.
    PieMenuHeadAngles(0.0f, 0.0f, 0.0f, 0.0f, 2, &a, &x);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(x, -0.35f);
    PieMenuHeadAngles(0.0f, 0.0f, 0.0f, 0.0f, 2, &a, &x);
    EXPECT_FLOAT_EQ(x, -0.525f);
    // The pointer at angle 0 and distance value 2000 turns the head by one unit.
    AttachHeadToPieMenu(&menu);
    PieMenuHeadAngles(0.0f, 0.0f, 0.0f, 2000.0f, -1, &a, &x);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_NEAR(x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(GetPieMenuHeadState().smoothedTurn, 0.5f);
    DetachHeadFromPieMenu();
}

}  // namespace

// Where a pie menu puts its items: compass positions by item count, further items stacked above the
// top item and below the bottom one, and the window sized around them with a 4-pixel border.
#include "framework/gfx/controls/cJXPieMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/gfx/tests/WinTestSupport.h"

namespace {

class PieMenuLayoutTest : public WinMgrTest {};

// The item boxes' top-left corners relative to the pie centre, for items of 20 x 10.
std::vector<JXPoint> Corners(int32_t items, int32_t startDirection, cJXPieMenu* menu) {
    std::vector<RecordingWin*> windows;
    for (int32_t i = 0; i < items; ++i) {
        windows.push_back(new RecordingWin("item"));
        windows.back()->SetRect(JXRect{0, 0, 20, 10});
        menu->AddItem(cQLString("item"), windows.back());
    }
    menu->SetStartDirection(startDirection);
    // Without a centre picture the centre is the empty centre box's corner.
    menu->SetCentrePicture(nullptr);
    menu->Layout();
    std::vector<JXPoint> corners;
    for (int32_t i = 0; i < items; ++i)
        corners.push_back(
            JXPoint{menu->GetItem(i).x - menu->GetCentreBox().x, menu->GetItem(i).y - menu->GetCentreBox().y});
    for (RecordingWin* window : windows)
        gWinMgr->DestroyWindow(window);
    return corners;
}

TEST_F(PieMenuLayoutTest, ItemsTakeTheCompassPointsOfTheirCountAndStackBeyondEight) {
    const struct Case {
        int32_t items;
        int32_t start;
        int32_t directions;
        std::vector<JXPoint> corners;
    } cases[] = {
        {1, 0, 2, {{-10, -50}}},
        {2, 0, 2, {{-10, -50}, {-10, 40}}},
        {4, 0, 4, {{-10, -50}, {40, -5}, {-10, 40}, {-60, -5}}},
        {4, 1, 4, {{20, -30}, {20, 20}, {-40, 20}, {-40, -30}}},
        {11,
         0,
         8,
         {{-10, -50},
          {20, -30},
          {40, -5},
          {20, 20},
          {-10, 40},
          {-40, 20},
          {-60, -5},
          {-40, -30},
          {-10, -60},
          {-10, 50},
          {-10, -70}}},
    };
    for (const Case& c : cases) {
        cJXPieMenu menu;
        const std::vector<JXPoint> corners = Corners(c.items, c.start, &menu);
        EXPECT_EQ(menu.GetDirectionCount(), c.directions) << c.items;
        ASSERT_EQ(corners.size(), c.corners.size());
        for (size_t i = 0; i < corners.size(); ++i) {
            EXPECT_EQ(corners[i].x, c.corners[i].x) << c.items << " items, item " << i;
            EXPECT_EQ(corners[i].y, c.corners[i].y) << c.items << " items, item " << i;
        }
        gWinMgr->ReleaseCaptureWindow(&menu);
    }
}

TEST_F(PieMenuLayoutTest, TheWindowHoldsEveryItemWithinAFourPixelBorder) {
    cJXPieMenu menu;
    Corners(11, 0, &menu);
    // Items from x -60 to 60 and y -70 to 60 around the centre, 4 pixels more on each side.
    EXPECT_EQ(menu.GetLayoutWidth(), 128);
    EXPECT_EQ(menu.GetLayoutHeight(), 138);
    EXPECT_EQ(menu.GetCentreBox().x, 64);
    EXPECT_EQ(menu.GetCentreBox().y, 74);
    EXPECT_EQ(menu.GetInnerRadius(), 8);  // no centre picture
    gWinMgr->ReleaseCaptureWindow(&menu);
}

}  // namespace

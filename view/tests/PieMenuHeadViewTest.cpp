// A pie menu showing the selected person's head, opened over the house view: while it is open every
// frame shades the head's area grey, and once it closes the picture comes back.
#include <gtest/gtest.h>

#include <memory>

#include "anim/person/PieMenuHead.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXPieMenu.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "sim/house/House.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/tests/GameColors565.h"
#include "view/tests/ViewDeviceFixture.h"

namespace {

// Runs a real modal pie menu over a drawn house and compares pixels of the render and front
// surfaces with the viewer's background surface. The root window's onPaint draws the frames while
// Popup is running, takes samples on one of them and then selects an item, which ends the run.
// Expected greys are computed from the background, so the shade must leave that surface unchanged.
// After the head is detached, further frames must show the plain background again.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kCentreX = 200;
constexpr int kCentreY = 150;

class PieMenuHeadViewTest : public WinMgrTest {
protected:
    void SetUp() override {
        WinMgrTest::SetUp();
        surfaces = std::make_unique<ViewDeviceFixture>(kWidth, kHeight);
        house.Create();
        BuildTwoRoomHouse(*house.GetWorld());
        house.GetWorld()->ComputeRooms();
        viewer = std::make_unique<HouseViewer>();
        viewer->Init(MacRect{0, 0, kHeight, kWidth}, &house);
        viewer->CenterOnWorldPoint(15 * 16, 15 * 16);
    }
    // The head and the paint callback go first, since the callback draws through the viewer and
    // the surfaces; the viewer is then destroyed before the surfaces made ahead of it.
    void TearDown() override {
        DetachHeadFromPieMenu();
        root->onPaint = nullptr;
        viewer.reset();
        surfaces.reset();
        WinMgrTest::TearDown();
    }
    void Frame() {
        viewer->Update();
        surfaces->device3D->Present();
    }
    uint16_t Background(int x, int y) const { return viewer->GetBackgroundSurface()->Row(y)[x]; }
    // Half the average of the three channels, plus 8: channels of 200, 100 and 60 give 360 / 6 + 8
    // = 68 for each.
    static uint16_t Grey(uint16_t pixel) {
        const uint32_t rgb = ConvertPixelToRGB(pixel);
        const uint32_t grey = ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 6 + 8;
        return ConvertRGBToPixel(grey << 16 | grey << 8 | grey);
    }

    GameColors565 colors;
    std::unique_ptr<ViewDeviceFixture> surfaces;
    House house;
    std::unique_ptr<HouseViewer> viewer;
};

TEST_F(PieMenuHeadViewTest, TheHeadsAreaIsShadedWhileTheMenuIsOpenAndRestoredAfter) {
    for (int i = 0; i < 3; ++i)
        Frame();
    // Points from the menu's centre: inside two thirds of the head's size, and beyond it.
    const struct {
        // The grey points lie at most 50 pixels from the centre; the others, at 120 and 101, must
        // show the picture unchanged.
        int dx, dy;
        bool grey;
    } points[] = {{0, 0, true}, {50, 0, true}, {0, -40, true}, {-30, 30, true}, {120, 0, false}, {0, 101, false}};
    std::vector<uint16_t> rendered;
    std::vector<uint16_t> shown;
    int paints = 0;
    cJXPieMenu menu;
    menu.AddItem(cQLString("Chat"), nullptr);
    // The root draws the game's frame on every pass of the menu's modal run.
    root->onPaint = [&] {
        Frame();
        // Asks for the next paint, which keeps frames coming while Popup holds control.
        root->Invalidate();
        // Samples are taken on the second paint only, so each point is recorded once even if more
        // paints follow before the menu closes.
        if (++paints != 2)
            return;
        for (const auto& p : points) {
            rendered.push_back(surfaces->render->Row(kCentreY + p.dy)[kCentreX + p.dx]);
            shown.push_back(surfaces->front->Row(kCentreY + p.dy)[kCentreX + p.dx]);
        }
        // Choosing item 0 is what lets Popup return, with 0 as its result.
        menu.Select(0, true);
    };
    AttachHeadToPieMenu(&menu);
    root->Invalidate();
    EXPECT_EQ(menu.Popup(kCentreX, kCentreY, true), 0);
    DetachHeadFromPieMenu();
    root->onPaint = nullptr;
    ASSERT_EQ(rendered.size(), std::size(points));
    for (size_t i = 0; i < rendered.size(); ++i) {
        const int x = kCentreX + points[i].dx;
        const int y = kCentreY + points[i].dy;
        SCOPED_TRACE(std::to_string(points[i].dx) + "," + std::to_string(points[i].dy));
        const uint16_t expected = points[i].grey ? Grey(Background(x, y)) : Background(x, y);
        // A background pixel that is its own grey would prove nothing: channels of 16 give 48 / 6
        // + 8 = 16 again.
        ASSERT_NE(Grey(Background(x, y)), Background(x, y));
        EXPECT_EQ(rendered[i], expected);
        EXPECT_EQ(shown[i], expected);
    }
    Frame();
    Frame();
    for (const auto& p : points) {
        const int x = kCentreX + p.dx;
        const int y = kCentreY + p.dy;
        EXPECT_EQ(surfaces->render->Row(y)[x], Background(x, y));
        EXPECT_EQ(surfaces->front->Row(y)[x], Background(x, y));
    }
}

}  // namespace

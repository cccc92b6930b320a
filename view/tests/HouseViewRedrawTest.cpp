// The house view's redraw over a device: the static picture reaches the render surface and is
// presented once, an idle frame touches no pixel, and a damaged rectangle is redrawn alone.
#include <gtest/gtest.h>

#include "XRD/Device3D.h"
#include "XRD/Viewport3D.h"
#include "host/DirectDraw.h"
#include "sim/house/House.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/cRotatableWorld.h"
#include "view/AnimationBrowserPreview.h"
#include "view/HouseViewer.h"
#include "view/tests/ViewDeviceFixture.h"

namespace {

// The view is narrower than the surfaces, and odd: its last column is drawn, the ones beyond it never.
constexpr int kWidth = 317;
constexpr int kSurfaceWidth = 328;
constexpr int kHeight = 390;  // the viewport: 240 rows above the panel's 150
constexpr uint16_t kMarker = 0x1234;

class HouseViewRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        house.Create();
        BuildTwoRoomHouse(*house.GetWorld());
        house.GetWorld()->ComputeRooms();
        viewer = std::make_unique<HouseViewer>();
        viewer->Init(MacRect{0, 0, kHeight, kWidth}, &house);
        viewer->CenterOnWorldPoint(12 * 16, 12 * 16);
    }
    void TearDown() override { viewer.reset(); }
    // One game frame: the view's update, then the device's present.
    void Frame() {
        viewer->Update();
        surfaces.device3D->Present();
    }
    static void FillSurface(IDirectDrawSurface* surface, uint16_t value) {
        ViewDeviceFixture::FillSurface(surface, value);
    }
    static int CountNot(const IDirectDrawSurface* surface, uint16_t value, const JXRect& area) {
        return ViewDeviceFixture::CountNot(surface, value, area);
    }

    ViewDeviceFixture surfaces{kSurfaceWidth, kHeight};
    IDirectDrawSurface* render = surfaces.render;
    IDirectDrawSurface* depth = surfaces.depth;
    IDirectDrawSurface* front = surfaces.front;
    House house;
    std::unique_ptr<HouseViewer> viewer;
};

TEST_F(HouseViewRedrawTest, TheStaticPictureReachesTheRenderSurfaceAndTheScreen) {
    FillSurface(render, kMarker);
    FillSurface(front, kMarker);
    for (int i = 0; i < 3; ++i)
        Frame();
    const JXRect viewport = viewer->GetViewportRect();
    EXPECT_EQ(viewport.right, kWidth);
    EXPECT_EQ(viewport.bottom, kHeight - 150);
    EXPECT_EQ(CountNot(render, kMarker, viewport), viewport.right * viewport.bottom);
    EXPECT_EQ(CountNot(front, kMarker, viewport), viewport.right * viewport.bottom);
    // Below and right of the viewport the view draws nothing.
    EXPECT_EQ(CountNot(render, kMarker, JXRect{0, viewport.bottom, kSurfaceWidth, kHeight}), 0);
    EXPECT_EQ(CountNot(render, kMarker, JXRect{kWidth, 0, kSurfaceWidth, kHeight}), 0);
    EXPECT_EQ(CountNot(front, kMarker, JXRect{kWidth, 0, kSurfaceWidth, kHeight}), 0);
}

TEST_F(HouseViewRedrawTest, AFrameWithNoChangeTouchesNoPixel) {
    for (int i = 0; i < 4; ++i)
        Frame();
    FillSurface(render, kMarker);
    FillSurface(depth, kMarker);
    FillSurface(front, kMarker);
    Frame();
    Frame();
    const JXRect all{0, 0, kSurfaceWidth, kHeight};
    EXPECT_EQ(CountNot(render, kMarker, all), 0);
    EXPECT_EQ(CountNot(depth, kMarker, all), 0);
    EXPECT_EQ(CountNot(front, kMarker, all), 0);
}

TEST_F(HouseViewRedrawTest, ADamagedRectangleIsRedrawnAndShownAlone) {
    for (int i = 0; i < 4; ++i)
        Frame();
    FillSurface(render, kMarker);
    FillSurface(front, kMarker);
    int32_t x = 0;
    int32_t y = 0;
    viewer->GetScrollOrigin(x, y);
    // A rectangle of the view, relative to the origin, on 4-pixel columns.
    const JXRect damaged{40, 60, 80, 90};
    viewer->InvalidateViewRect(MacRect{static_cast<int16_t>(damaged.top - y), static_cast<int16_t>(damaged.left - x),
                                       static_cast<int16_t>(damaged.bottom - y),
                                       static_cast<int16_t>(damaged.right - x)});
    Frame();
    Frame();
    const int area = (damaged.right - damaged.left) * (damaged.bottom - damaged.top);
    EXPECT_EQ(CountNot(render, kMarker, damaged), area);
    EXPECT_EQ(CountNot(front, kMarker, damaged), area);
    EXPECT_EQ(CountNot(render, kMarker, JXRect{0, 0, kSurfaceWidth, kHeight}), area);
    EXPECT_EQ(CountNot(front, kMarker, JXRect{0, 0, kSurfaceWidth, kHeight}), area);
}

}  // namespace

namespace {

int gPreviewDraws = 0;

TEST_F(HouseViewRedrawTest, TheEditorsAnimationPreviewDrawsAmongThePeopleWhenInstalled) {
    Frame();
    SetAnimationBrowserPreview([](ViewDrawContext&) { ++gPreviewDraws; });
    Frame();
    Frame();
    SetAnimationBrowserPreview(nullptr);
    Frame();
    EXPECT_EQ(gPreviewDraws, 2);
}

}  // namespace

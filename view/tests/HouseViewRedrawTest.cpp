// The house view's redraw over a device: the static picture reaches the render surface and is
// presented once, an idle frame touches no pixel, and a damaged rectangle is redrawn alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "XRD/device/Device3D.h"
#include "XRD/testing/ShapeBuffer.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/DirectDraw.h"
#include "sim/house/House.h"
#include "sim/tests/WallFixtures.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/palette/ColorTables.h"
#include "view/people/AnimationBrowserPreview.h"
#include "view/people/cAnimDeviceSub.h"
#include "view/tests/GameColors565.h"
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
    // The screen's pixels, row after row.
    std::vector<uint16_t> FrontPixels() const {
        std::vector<uint16_t> pixels;
        for (int y = 0; y < kHeight; ++y)
            pixels.insert(pixels.end(), front->Row(y), front->Row(y) + kSurfaceWidth);
        return pixels;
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

namespace {

// What the preview draws among the people: a square facing the camera.
ExecuteBuffer* gPeopleShape = nullptr;

TEST_F(HouseViewRedrawTest, AShapeDrawnAmongThePeopleIsShownAndItsPlaceRestoredAfter) {
    for (int i = 0; i < 3; ++i)
        Frame();
    const std::vector<uint16_t> settled = FrontPixels();

    // A square over screen pixels 40..80 both ways, near the camera, wound clockwise on the screen.
    D3DShape square;
    const float corners[4][2] = {{40, 40}, {80, 40}, {80, 80}, {40, 80}};
    for (const auto& corner : corners) {
        const float screen[3] = {corner[0], corner[1], 100.0f};
        float scene[3];
        viewer->GetCamera().ScreenToScene(screen, scene);
        D3DVERTEX vertex;
        vertex.x = scene[0], vertex.y = scene[1], vertex.z = scene[2];
        square.vertices.push_back(vertex);
    }
    square.triangles.push_back({0, 1, 2, 0});
    square.triangles.push_back({0, 2, 3, 0});
    IDirect3DDevice* d3d = surfaces.device3D->GetDirect3DDevice();
    D3DMATERIALHANDLE handle = 0;
    IDirect3DMaterial* red = GlowingMaterial(d3d, 1, 0, 0, &handle);
    std::unique_ptr<ExecuteBuffer> buffer = ShapeBuffer(d3d, square, handle);
    ASSERT_NE(buffer, nullptr);
    gPeopleShape = buffer.get();
    SetAnimationBrowserPreview([](ViewDrawContext&) {
        Viewport3D* viewport = HouseViewer::GetCurrent()->GetViewport();
        EXPECT_EQ(viewport->Execute(*gPeopleShape), XRD_OK);
    });
    Frame();
    SetAnimationBrowserPreview(nullptr);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const bool inside = x >= 40 && x < 80 && y >= 40 && y < 80;
            const uint16_t expected = inside ? 0xF800 : settled[static_cast<size_t>(y * kSurfaceWidth + x)];
            ASSERT_EQ(front->Row(y)[x], expected) << x << "," << y;
        }
    }
    // Not drawn again: its place gets the static picture back, on the render surface and the screen.
    Frame();
    Frame();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x)
            ASSERT_EQ(front->Row(y)[x], settled[static_cast<size_t>(y * kSurfaceWidth + x)]) << x << "," << y;
    }
    gPeopleShape = nullptr;
    red->Release();
}

// A frame whose people pass would draw as the last one did keeps it; a moved camera, the animation
// preview or a damage display draws it again, and the kept frames show the same picture.
TEST_F(HouseViewRedrawTest, AFrameLikeTheLastKeepsItsPeopleAndAChangeDrawsThemAgain) {
    for (int i = 0; i < 3; ++i)
        Frame();
    const std::vector<uint16_t> settled = FrontPixels();
    const auto keeps = [this](const std::function<void()>& change) {
        const int32_t before = viewer->GetFramesPeopleKept();
        change();
        Frame();
        return viewer->GetFramesPeopleKept() > before;
    };
    EXPECT_TRUE(keeps([] {}));
    EXPECT_TRUE(keeps([] {}));
    EXPECT_EQ(FrontPixels(), settled);
    int32_t x = 0;
    int32_t y = 0;
    viewer->GetScrollOrigin(x, y);
    EXPECT_FALSE(keeps([&] { viewer->SetScrollOrigin(x + 8, y); })) << "the camera moved";
    EXPECT_TRUE(keeps([] {}));
    EXPECT_FALSE(keeps([] { SetAnimationBrowserPreview([](ViewDrawContext&) {}); })) << "the preview draws";
    SetAnimationBrowserPreview(nullptr);
    EXPECT_FALSE(keeps([] {})) << "the preview's place is restored";
    EXPECT_TRUE(keeps([] {}));
    EXPECT_FALSE(keeps([this] { viewer->SetDamageDisplay(HouseViewer::kShowCurrentDamage, true); }));
    viewer->SetDamageDisplay(HouseViewer::kShowCurrentDamage, false);
}

// Each damage-display flag outlines its rectangles in its own colour: the static redraw's, the restored
// ones and those of the frame being built, each holding the damaged rectangle in turn.
TEST_F(HouseViewRedrawTest, TheDamageDisplayFlagsOutlineTheDamageInTheirColours) {
    GameColors565 colours;
    const JXRect damaged{40, 40, 80, 80};
    const struct {
        HouseViewer::DamageDisplay flag;
        uint32_t rgb;
    } cases[] = {
        {HouseViewer::kShowRefreshDamage, 0x00FF00},
        {HouseViewer::kShowPreviousDamage, 0xFF0000},
        {HouseViewer::kShowCurrentDamage, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        for (int i = 0; i < 3; ++i)
            Frame();
        for (const auto& other : cases)
            viewer->SetDamageDisplay(other.flag, other.flag == c.flag);
        EXPECT_TRUE(viewer->GetDamageDisplay(c.flag));
        viewer->DamageScreenRect(damaged);
        Frame();
        // What the people would draw over this frame goes to the viewport's list of the frame being built.
        viewer->GetViewport()->GetCurrentDamageList().Add(damaged);
        Frame();
        const uint16_t colour = ConvertRGBToPixel(c.rgb);
        // The rectangle's left column, inside its top and bottom rows.
        int outlined = 0;
        for (int y = damaged.top; y < damaged.bottom; ++y)
            outlined += render->Row(y)[damaged.left] == colour ? 1 : 0;
        EXPECT_EQ(outlined, damaged.bottom - damaged.top);
        // Nothing of that colour inside.
        EXPECT_EQ(
            CountNot(render, colour, JXRect{damaged.left + 1, damaged.top + 1, damaged.right - 1, damaged.bottom - 1}),
            (damaged.right - damaged.left - 2) * (damaged.bottom - damaged.top - 2));
        viewer->SetDamageDisplay(c.flag, false);
    }
}

}  // namespace

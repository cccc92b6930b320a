// The people's viewport on the 3D device: attached with its size, projection, render state and the
// device's rectangle, and a camera that follows the 2D view.
#include <gtest/gtest.h>

#include <cmath>

#include "XRD/cameras/Camera.h"
#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/lights/LightSet.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/RenderState.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/DepthValues.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

// Drives cAnimDeviceSub through Attach, UpdateCamera and Detach, and reads the results back from
// the Viewport3D and its camera. Attach comes first; UpdateCamera then sets the projection and
// camera that SceneToScreen and ScreenToScene are checked against. One case attaches to a bare
// Device3D, where no viewport appears yet the camera numbers are still worked out. The rectangle
// is given as top, left, bottom, right: 600 rows by 800 columns.
constexpr MacRect kScreen{0, 0, 600, 800};

class PeopleViewportTest : public ::testing::Test {
protected:
    void TearDown() override { LightSet::SetSearchPath(keptLights_); }

    AttachedDevices fixture_{800, 600, false};
    // The light search path is static state that outlives a test, so it is kept here and put back
    // in TearDown.
    std::string keptLights_ = LightSet::GetSearchPath();
};

TEST_F(PeopleViewportTest, AttachingMakesTheViewportAboveThePanel) {
    cAnimDeviceSub people;
    ASSERT_TRUE(people.Attach(kScreen, fixture_.device.get()));
    Viewport3D* viewport = people.GetViewport();
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(fixture_.device->GetViewportCount(), 1);
    EXPECT_EQ(viewport->GetWidth(), 800);
    // Of the 600 rows the viewport takes the upper 450, leaving 150 for the panel; the aspect
    // ratio below is therefore 800 / 450, not 800 / 600.
    EXPECT_EQ(viewport->GetHeight(), 450);
    EXPECT_NE(viewport->GetCurrentCamera(), nullptr);

    Matrix4 projection;
    cAnimDeviceSub::BuildProjection(projection, 10.0f, 1000.0f, 200.0f, 800.0f / 450.0f);
    EXPECT_TRUE(ApproximatelyEqual(viewport->GetProjectionTransform().matrix, projection));
    RenderState state;
    viewport->GetRenderState(&state);
    EXPECT_EQ(state.perspectiveCorrection, 0);
    EXPECT_EQ(state.specular, 0);
    EXPECT_EQ(state.shadeMode, D3DSHADE_GOURAUD);
    EXPECT_EQ(state.depthTest, 1) << "the other fields keep their defaults";
    // The present rectangle covers the full 800 x 600 screen, panel included, unlike the viewport.
    EXPECT_EQ(fixture_.anim->GetPresentRect().right, 800);
    EXPECT_EQ(fixture_.anim->GetPresentRect().bottom, 600);
    EXPECT_EQ(LightSet::GetSearchPath(), "ZRPScen/Lights;../ZRPScen/Lights");

    people.Detach();
    EXPECT_EQ(people.GetViewport(), nullptr);
    EXPECT_EQ(fixture_.device->GetViewportCount(), 0);
}

TEST_F(PeopleViewportTest, ADeviceThatCannotMakeTheViewportLeavesTheViewWithout) {
    // Declared before people, so it is destroyed after the object that was attached to it.
    Device3D unattached;
    cAnimDeviceSub people;
    EXPECT_TRUE(people.Attach(kScreen, &unattached));
    EXPECT_EQ(people.GetViewport(), nullptr);
    EXPECT_TRUE(people.IsReady());
    EXPECT_EQ(unattached.GetViewportCount(), 0);
    // The camera still follows the view, from its own numbers.
    people.UpdateCamera(1, 0, 0, 0);
    EXPECT_GT(people.GetFarDistance(), 2000.0f);
}

TEST_F(PeopleViewportTest, TheCameraFollowsTheViewThroughTheViewportsTransforms) {
    cAnimDeviceSub people;
    ASSERT_TRUE(people.Attach(kScreen, fixture_.device.get()));
    Viewport3D* viewport = people.GetViewport();
    ASSERT_NE(viewport, nullptr);
    people.UpdateCamera(1, 0, 0, 0);
    // At zoom 1 on an 800-pixel-wide view the visible scene width is 800 x sqrt 2 / 32 x 3.
    EXPECT_NEAR(2.0f * people.GetProjection().rows[1].y, 106.066f, 1e-3f);
    EXPECT_TRUE(ApproximatelyEqual(viewport->GetProjectionTransform().matrix, people.GetProjection()));

    // The scene-to-screen transform is the viewport's own projection of points, with the depth scale.
    for (const Vector3& p : {Vector3{30, 0, 30}, Vector3{90, 6, 12}, Vector3{3, 0, 180}}) {
        int32_t x = 0;
        int32_t y = 0;
        viewport->ProjectPoint(p, &x, &y);
        const float scene[3] = {p.x, p.y, p.z};
        float screen[3];
        people.SceneToScreen(scene, screen);
        // ProjectPoint yields whole pixels, so the float result is truncated before comparing.
        EXPECT_EQ(static_cast<int32_t>(screen[0]), x);
        EXPECT_EQ(static_cast<int32_t>(screen[1]), y);
        EXPECT_GT(screen[2], 0.0f);
        EXPECT_LT(screen[2], kDepthScale);
        float back[3];
        // The depth in screen[2] is what lets a single pixel lead back to one scene point.
        people.ScreenToScene(screen, back);
        EXPECT_NEAR(back[0], p.x, 1e-2f);
        EXPECT_NEAR(back[1], p.y, 1e-2f);
        EXPECT_NEAR(back[2], p.z, 1e-2f);
    }

    // Scrolling moves the camera's target, not its distance or direction.
    const Camera* camera = viewport->GetCurrentCamera();
    // The same pointer is read before and after scrolling, so UpdateCamera must move this camera
    // rather than put a new one in its place.
    ASSERT_NE(camera, nullptr);
    const Vector3 direction = camera->GetDirection();
    const Vector3 before = camera->GetEyePosition();
    people.UpdateCamera(1, 64, -32, 0);
    const Vector3 after = camera->GetEyePosition();
    EXPECT_NEAR(camera->GetDirection().x, direction.x, 1e-5f);
    EXPECT_NEAR(camera->GetDirection().y, direction.y, 1e-5f);
    EXPECT_NEAR(camera->GetDirection().z, direction.z, 1e-5f);
    EXPECT_NEAR(after.y, before.y, 1e-3f) << "the camera moves over the ground only";
    // Both ground axes are summed because a scroll may move the eye along either of them.
    EXPECT_GT(std::fabs(after.x - before.x) + std::fabs(after.z - before.z), 1.0f);
}

}  // namespace

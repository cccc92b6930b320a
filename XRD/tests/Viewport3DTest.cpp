/*
 * Exercises Viewport3D against a small pair of colour and depth surfaces, from its first state
 * through resizing, saving, cameras, lights and transforms to a drawn scene. Damage is the thread
 * through most of it: marks go into the viewport's current list, a roll hands that list to the
 * device and makes it one frame older, and PrepareScene repaints from the lists of age 1. A new
 * viewport is damaged all over, so tests that look for particular damage first roll three times to
 * empty its lists. Cameras and lights are reference counted, and a test releases its own
 * references while viewports go back through DestroyViewport.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/lights/Light.h"
#include "XRD/lights/LightSet.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/testing/ShapeBuffer.h"
#include "XRD/viewport/Viewport3D.h"
#include "host/DepthValues.h"
#include "resfile/base/MathConstants.h"

namespace {

// Larger than the viewports placed at an offset below, which leaves pixels around them to show
// that nothing is written outside.
constexpr int kWidth = 96;
constexpr int kHeight = 80;

// One rectangle must cover the whole of rect, shared edges included; two that cover it only
// together do not count. A false answer therefore does not prove that rect is free of damage. For
// example, {8, 4, 20, 20} covers itself but not {0, 0, 20, 20}, since its left edge 8 lies past 0.
bool Holds(const XRDDamageList& list, const JXRect& rect) {
    for (const JXRect& r : list.Rects()) {
        if (r.left <= rect.left && r.top <= rect.top && r.right >= rect.right && r.bottom >= rect.bottom)
            return true;
    }
    return false;
}

class Viewport3DTest : public ::testing::Test {
protected:
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. A
    // failure can thus hand back null, and the callers assert on the pointer before using it. A
    // null rect asks for the whole device.
    Viewport3D* MakeViewport(const JXRect* rect) {
        Viewport3D* viewport = nullptr;
        EXPECT_EQ(fixture_.device->CreateViewport(&viewport, rect), XRD_OK);
        return viewport;
    }

    AttachedDevices fixture_{kWidth, kHeight, false};
};

TEST_F(Viewport3DTest, InitDamagesEverythingAndARollStartsAFreshList) {
    // Left, top, right, bottom, with the last two exclusive: the width is 72 - 8 = 64 and the
    // height 60 - 4 = 56. The scales in the record are half of these, 32 and 28.
    const JXRect rect{8, 4, 72, 60};
    Viewport3D* viewport = MakeViewport(&rect);
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->GetRect().left, 8);
    EXPECT_EQ(viewport->GetWidth(), 64);
    EXPECT_EQ(viewport->GetHeight(), 56);
    const D3DVIEWPORT& record = viewport->GetViewportRecord();
    EXPECT_EQ(record.dwSize, 44u);
    EXPECT_EQ(record.dvScaleX, 32.0f);
    EXPECT_EQ(record.dvScaleY, 28.0f);
    EXPECT_EQ(record.dvMaxX, 1.0f);
    // Age 0 stands for the current list, which has a getter of its own; 1 and 2 are the older
    // frames.
    for (int age : {0, 1, 2})
        EXPECT_TRUE(Holds(age == 0 ? viewport->GetCurrentDamageList() : viewport->GetDamageList(age), rect)) << age;

    // Emptied so that whatever the device's list holds below arrived after this point.
    fixture_.anim->GetCurrentDamageList().Clear();
    viewport->MarkDamaged(JXRect{0, 0, 20, 20});
    viewport->RollDamageLists();
    EXPECT_TRUE(viewport->GetCurrentDamageList().IsEmpty());
    // What was newest went to the device, cut to the viewport.
    EXPECT_TRUE(Holds(fixture_.anim->GetCurrentDamageList(), JXRect{8, 4, 20, 20}));
    EXPECT_FALSE(Holds(fixture_.anim->GetCurrentDamageList(), JXRect{0, 0, 20, 20}));
    EXPECT_TRUE(Holds(viewport->GetDamageList(1), JXRect{8, 4, 20, 20}));

    // A whole-device viewport without a rectangle.
    Viewport3D* whole = MakeViewport(nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetWidth(), kWidth);
    EXPECT_EQ(whole->GetHeight(), kHeight);
    fixture_.device->DestroyViewport(whole);
    fixture_.device->DestroyViewport(viewport);
}

TEST_F(Viewport3DTest, ResizingAndMovingCarryTheDamage) {
    const JXRect rect{8, 4, 72, 60};
    Viewport3D* viewport = MakeViewport(&rect);
    ASSERT_NE(viewport, nullptr);
    // Creation filled the lists of ages 0, 1 and 2, and each roll starts an empty one, so three
    // rolls are needed to push all that damage out.
    for (int i = 0; i < 3; ++i)
        viewport->RollDamageLists();
    // Has to follow the rolls, because each of them passes the viewport's newest damage on to this
    // list.
    fixture_.anim->GetCurrentDamageList().Clear();

    // The origin stays and the far edges follow: 8 + 40 = 48 and 4 + 30 = 34. The whole new
    // rectangle counts as damaged.
    ASSERT_EQ(viewport->SetSize(40, 30), XRD_OK);
    EXPECT_EQ(viewport->GetRect().right, 48);
    EXPECT_EQ(viewport->GetRect().bottom, 34);
    EXPECT_EQ(viewport->GetViewportRecord().dvScaleX, 20.0f);
    EXPECT_EQ(viewport->GetViewportRecord().dvScaleY, 15.0f);
    EXPECT_TRUE(Holds(viewport->GetCurrentDamageList(), JXRect{8, 4, 48, 34}));

    // A move takes the damage along and hands it to the device's lists of the same ages.
    viewport->GetDamageList(1).Add(JXRect{10, 10, 20, 20});
    // The origin goes from (8, 4) to (18, 14), a shift of 10 each way. The damage {10, 10, 20, 20}
    // becomes {20, 20, 30, 30}, and the current {8, 4, 48, 34} becomes {18, 14, 58, 44}.
    ASSERT_EQ(viewport->MoveOrigin(18, 14), XRD_OK);
    EXPECT_EQ(viewport->GetRect().left, 18);
    EXPECT_EQ(viewport->GetRect().bottom, 44);
    EXPECT_EQ(viewport->GetViewportRecord().dwX, 18u);
    EXPECT_TRUE(Holds(viewport->GetDamageList(1), JXRect{20, 20, 30, 30}));
    EXPECT_TRUE(Holds(fixture_.anim->GetDamageList(1), JXRect{20, 20, 30, 30}));
    EXPECT_TRUE(Holds(viewport->GetCurrentDamageList(), JXRect{18, 14, 58, 44}));
    EXPECT_TRUE(Holds(fixture_.anim->GetCurrentDamageList(), JXRect{18, 14, 58, 44}));
    fixture_.device->DestroyViewport(viewport);
}

TEST_F(Viewport3DTest, AViewportMadeFromASavedOneIsTheSame) {
    const JXRect rect{8, 4, 72, 60};
    Viewport3D* first = MakeViewport(&rect);
    ASSERT_NE(first, nullptr);
    Camera* camera = nullptr;
    ASSERT_EQ(first->CreateCamera(&camera, Vector3{1, 2, 3}, Vector3{0, 0, 1}), XRD_OK);
    ASSERT_EQ(first->SetCurrentCamera(camera), XRD_OK);
    Transform3D world;
    world.SetTranslation(Vector3{4, 5, 6});
    ASSERT_EQ(first->SetWorldTransform(world), XRD_OK);
    ASSERT_EQ(first->SetAmbientLight(0xFF204060u), XRD_OK);
    ASSERT_EQ(first->SetBackgroundColour(0.5f, 0.25f, 0.0f, 1.0f), XRD_OK);
    // Read first and then written back, so fog is the only setting that differs from the defaults.
    RenderState state;
    first->GetRenderState(&state);
    state.fog = 1;
    first->SetRenderState(state);
    Light* light = nullptr;
    ASSERT_EQ(fixture_.device->CreateSpotLight(&light, false), XRD_OK);
    ASSERT_EQ(first->AddLight(light), XRD_OK);

    ViewportRecord record;
    // Not a plain read: the cameras pass from the viewport into the record, which lets the same
    // Camera object join the second viewport later. It has to happen before the first viewport is
    // destroyed.
    ASSERT_EQ(first->Save(&record), XRD_OK);
    EXPECT_EQ(camera->GetViewport(), nullptr) << "the saved cameras leave the viewport";
    EXPECT_EQ(first->GetCameraCount(), 0);
    fixture_.device->DestroyViewport(first);

    Viewport3D* second = nullptr;
    ASSERT_EQ(fixture_.device->CreateViewport(&second, record), XRD_OK);
    EXPECT_EQ(second->GetRect().left, 8);
    EXPECT_EQ(second->GetRect().bottom, 60);
    EXPECT_EQ(second->GetAmbientLight(), 0xFF204060u);
    EXPECT_TRUE(ApproximatelyEqual(second->GetWorldTransform().matrix, world.matrix));
    EXPECT_TRUE(ApproximatelyEqual(second->GetViewTransform().matrix, camera->GetViewTransform().matrix));
    second->GetRenderState(&state);
    EXPECT_EQ(state.fog, 1);
    ASSERT_EQ(second->GetLights().size(), 1u);
    EXPECT_EQ(second->GetLights()[0], light);
    EXPECT_EQ(second->GetCurrentCamera(), camera);
    EXPECT_EQ(camera->GetViewport(), second);
    // The test's own references to the camera and the light last until here, so the pointers
    // compared above stay valid after the first viewport is gone.
    camera->Release();
    light->Release();
    fixture_.device->DestroyViewport(second);
}

TEST(Viewport3DMatrixTest, ATransformBeforeTheMatricesExistIsRefused) {
    // Built directly and without a device, so the creation step that would make its matrices has
    // not run.
    Viewport3D viewport(nullptr);
    Transform3D scale;
    scale.SetUniformScale(3.0f);
    EXPECT_EQ(viewport.SetProjectionTransform(scale), XRD_ERR_MATRIX_NOT_CREATED);
    EXPECT_EQ(viewport.SetViewTransform(scale), XRD_ERR_MATRIX_NOT_CREATED);
    EXPECT_EQ(viewport.GetLastResult(), XRD_ERR_MATRIX_NOT_CREATED);
}

TEST_F(Viewport3DTest, WithoutABackgroundPictureTheDamageIsFilledWithTheBackgroundColour) {
    const JXRect rect{8, 4, 72, 60};
    Viewport3D* viewport = MakeViewport(&rect);
    ASSERT_NE(viewport, nullptr);
    for (int i = 0; i < 3; ++i)
        viewport->RollDamageLists();
    // PrepareScene repaints the device's older damage as well as the viewport's. Left in place, it
    // could fill the pixel at x 30 that must stay untouched.
    for (int age : {1, 2})
        fixture_.anim->GetDamageList(age).Clear();
    ASSERT_EQ(viewport->SetBackgroundColour(1.0f, 0.0f, 0.0f, 1.0f), XRD_OK);
    // The first value fills the colour surface and the second the depth surface; any pixel that
    // still holds them was not written.
    fixture_.Fill(0x1234, 0x4321);
    // Cut to the viewport this is {8, 4, 20, 10}. Row 5, column 10 lies inside, row 3 lies above
    // the top edge 4, and column 30 lies right of the damage. Full red in 5-6-5 bits is 0xF800.
    viewport->GetDamageList(1).Add(JXRect{0, 0, 20, 10});
    ASSERT_EQ(viewport->PrepareScene(false), XRD_OK);
    EXPECT_EQ(fixture_.render->Row(5)[10], 0xF800);
    EXPECT_EQ(fixture_.render->Row(3)[10], 0x1234) << "outside the viewport";
    EXPECT_EQ(fixture_.render->Row(5)[30], 0x1234) << "outside the damage";
    EXPECT_EQ(fixture_.depth->Row(5)[10], 0x4321) << "no depth clear without the flag";
    fixture_.device->DestroyViewport(viewport);
}

TEST(Viewport3DDamageTest, MarkDamagedReachesThePreviousFrameOnlyWhenFlipping) {
    for (bool flipping : {false, true}) {
        // Flipping is fixed when the devices are made, so each pass builds its own pair instead of
        // sharing the fixture of the other tests.
        AttachedDevices fixture(kWidth, kHeight, flipping);
        Viewport3D* viewport = nullptr;
        ASSERT_EQ(fixture.device->CreateViewport(&viewport, nullptr), XRD_OK);
        // Without the three rolls the full damage from creation would cover r at each age, and the
        // checks for its absence would fail.
        viewport->RollDamageLists();
        viewport->RollDamageLists();
        viewport->RollDamageLists();
        const JXRect r{5, 6, 15, 16};
        viewport->MarkDamaged(r);
        EXPECT_TRUE(Holds(viewport->GetCurrentDamageList(), r)) << flipping;
        // The flag is also the expected answer: r is in the list of age 1 when flipping and
        // missing from it otherwise.
        EXPECT_EQ(Holds(viewport->GetDamageList(1), r), flipping) << flipping;
        EXPECT_FALSE(Holds(viewport->GetDamageList(2), r)) << flipping;
        fixture.device->DestroyViewport(viewport);
    }
}

TEST_F(Viewport3DTest, DefaultsAfterInit) {
    Viewport3D* viewport = MakeViewport(nullptr);
    ASSERT_NE(viewport, nullptr);
    // Points are row vectors, so the 1 in rows[2].w copies z into w for the perspective divide.
    // The factor 2 puts the edge of the view at x = z / 2: at z = 1, x = 0.5 gives 2 * 0.5 / 1 =
    // 1.
    const Matrix4& projection = viewport->GetProjectionTransform().matrix;
    EXPECT_EQ(projection.rows[0].x, 2.0f);
    EXPECT_EQ(projection.rows[1].y, 2.0f);
    EXPECT_EQ(projection.rows[2].w, 1.0f);
    EXPECT_EQ(projection.rows[3].z, -1.0f);
    EXPECT_EQ(viewport->GetWorldTransform().kind, kTransformIdentity);
    // The default camera at (-300, 0, 0) looking along +x is current: the view takes (-300, 0, 0) to
    // its origin.
    ASSERT_NE(viewport->GetCurrentCamera(), nullptr);
    Vector3 eye;
    TransformPoint(&eye, Vector3{-300.0f, 0.0f, 0.0f}, viewport->GetViewTransform());
    EXPECT_NEAR(eye.x, 0.0f, 1e-3f);
    EXPECT_NEAR(eye.z, 0.0f, 1e-3f);
    RenderState state;
    viewport->GetRenderState(&state);
    EXPECT_EQ(state.depthTest, 1);
    EXPECT_EQ(state.shadeMode, D3DSHADE_GOURAUD);
    EXPECT_EQ(state.fogMode, D3DFOG_LINEAR);
    EXPECT_EQ(state.fogEnd, 11.0f);
    EXPECT_EQ(viewport->GetAmbientLight(), 0u);

    // Maps -1 to 1 onto pixels with y turned over: x becomes 48x + 48, from 0 to 96, and y becomes
    // -40y + 40, so y = 1 lands on row 0 and y = -1 on 80.
    const Transform3D mapping = viewport->GetScreenMapping();
    EXPECT_EQ(mapping.matrix.rows[0].x, kWidth / 2.0f);
    EXPECT_EQ(mapping.matrix.rows[1].y, -kHeight / 2.0f);
    EXPECT_EQ(mapping.matrix.rows[3].x, kWidth / 2.0f);
    EXPECT_EQ(mapping.matrix.rows[3].y, kHeight / 2.0f);
    EXPECT_EQ(mapping.kind, kTransformGeneral);
    fixture_.device->DestroyViewport(viewport);
}

TEST_F(Viewport3DTest, OnlyTheCurrentCameraMovesTheView) {
    Viewport3D* viewport = MakeViewport(nullptr);
    ASSERT_NE(viewport, nullptr);
    Camera* first = nullptr;
    // The first camera a caller makes takes over from the default one. Those made later stay in
    // the list until SetCurrentCamera picks them.
    ASSERT_EQ(viewport->CreateCamera(&first), XRD_OK);
    EXPECT_EQ(viewport->GetCurrentCamera(), first);
    Camera* second = nullptr;
    ASSERT_EQ(viewport->CreateCamera(&second, Vector3{0, 50, 0}, Vector3{0, -1, 0}), XRD_OK);
    EXPECT_EQ(viewport->GetCurrentCamera(), first);

    // Held as copies, so they keep the old values even if the viewport's own transforms change.
    const Transform3D viewBefore = viewport->GetViewTransform();
    const Transform3D projectionBefore = viewport->GetProjectionTransform();
    (void)second->SetPositionAndDirection(Vector3{1, 2, 3}, Vector3{0, 0, 1});
    Transform3D other;
    other.SetUniformScale(7.0f);
    // Succeeds, yet leaves the viewport's projection alone, because the camera named is not the
    // current one.
    EXPECT_EQ(viewport->SetProjectionTransform(other, second), XRD_OK);
    EXPECT_TRUE(ApproximatelyEqual(viewport->GetViewTransform().matrix, viewBefore.matrix));
    EXPECT_TRUE(ApproximatelyEqual(viewport->GetProjectionTransform().matrix, projectionBefore.matrix));

    // The current camera's planes become the projection, and the whole viewport is damaged.
    for (int i = 0; i < 3; ++i)
        viewport->RollDamageLists();
    // The rolls above emptied the current list, so the damage found below comes from this call.
    ASSERT_EQ(first->SetPlanes(2.0f, 20.0f, 1.0f), XRD_OK);
    EXPECT_TRUE(ApproximatelyEqual(viewport->GetProjectionTransform().matrix,
                                   Camera::BuildProjection(2.0f, 20.0f, 1.0f, viewport->GetAspect()).matrix));
    EXPECT_TRUE(Holds(viewport->GetCurrentDamageList(), viewport->GetRect()));

    ASSERT_EQ(viewport->SetCurrentCamera(second), XRD_OK);
    EXPECT_TRUE(ApproximatelyEqual(viewport->GetViewTransform().matrix, second->GetViewTransform().matrix));

    // Room for five cameras.
    Camera* more[3] = {};
    // The loop variable is a reference to the pointer, so each new camera is stored in the array
    // itself.
    for (Camera*& camera : more)
        EXPECT_EQ(viewport->CreateCamera(&camera, Vector3{}, Vector3{1, 0, 0}), XRD_OK);
    // Any value but null will do, as it is never followed; it shows that a refused creation sets
    // the caller's pointer to null.
    Camera* sixth = reinterpret_cast<Camera*>(1);
    EXPECT_EQ(viewport->CreateCamera(&sixth, Vector3{}, Vector3{1, 0, 0}), XRD_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(sixth, nullptr);

    // The caller's release leaves the list's reference; the last one deletes the camera.
    EXPECT_EQ(viewport->GetCameraCount(), 5);
    more[2]->Release();
    EXPECT_EQ(viewport->GetCameraCount(), 5);
    // The camera may still be read after its release, since the list's reference keeps it alive.
    // It is in the list but was never made current, and it reports no viewport.
    EXPECT_EQ(more[2]->GetViewport(), nullptr);
    for (Camera* camera : {first, second, more[0], more[1]})
        camera->Release();
    fixture_.device->DestroyViewport(viewport);
}

TEST_F(Viewport3DTest, AmbientLightsAndLightSets) {
    Viewport3D* viewport = MakeViewport(nullptr);
    ASSERT_NE(viewport, nullptr);
    // Packed as alpha, red, green, blue with the fraction cut off: 0.5 * 255 = 127.5 gives 0x7F,
    // not 0x80.
    ASSERT_EQ(viewport->SetAmbientLight(1.0f, 0.5f, 0.0f, 1.0f), XRD_OK);
    EXPECT_EQ(viewport->GetAmbientLight(), 0xFFFF7F00u);

    LightSet set;
    LightRecord spot;
    spot.type = kLightRecordSpot;
    spot.position = Vector3{1, 2, 3};
    spot.direction = Vector3{0, -1, 0};
    spot.innerAngle = 30.0f;
    spot.outerAngle = 60.0f;
    set.Add(spot);
    LightRecord ambient;
    ambient.type = kLightRecordAmbient;
    ambient.color[0] = 0.2f;
    ambient.color[1] = 0.4f;
    ambient.color[2] = 0.6f;
    ambient.intensity = 1.0f;
    set.Add(ambient);
    LightRecord point;
    point.type = kLightRecordPoint;
    set.Add(point);
    // Three records give two lights, because the ambient one sets the ambient colour instead: 0.2,
    // 0.4 and 0.6 times 255 are 51, 102 and 153, or 0x33, 0x66 and 0x99. It stands between the
    // others, so the checks also show that the spot and the point keep their order.
    ASSERT_EQ(viewport->ApplyLightSet(set), XRD_OK);
    ASSERT_EQ(viewport->GetLights().size(), 2u);
    EXPECT_EQ(viewport->GetAmbientLight(), 0xFF336699u);
    const LightDescription& cone = viewport->GetLights()[0]->GetDescription();
    EXPECT_EQ(cone.type, kLightSpot);
    // Records hold degrees and the light's description radians: 30 degrees is pi / 6 and 60
    // degrees is pi / 3, neither of them halved.
    EXPECT_NEAR(cone.theta, kPiFloat / 6.0f, 1e-6f);
    EXPECT_NEAR(cone.phi, kPiFloat / 3.0f, 1e-6f);
    EXPECT_EQ(viewport->GetLights()[1]->GetDescription().type, kLightPoint);

    // A light set again replaces the lights.
    ASSERT_EQ(viewport->ApplyLightSet(set), XRD_OK);
    EXPECT_EQ(viewport->GetLights().size(), 2u);

    Light* outsider = viewport->GetLights()[0];
    // Removal gives up the viewport's reference. This extra one keeps the light alive for the
    // second call, which has to be handed a valid object to refuse.
    outsider->AddRef();
    EXPECT_EQ(viewport->RemoveLight(outsider), XRD_OK);
    EXPECT_EQ(viewport->RemoveLight(outsider), XRD_ERR_LIGHT_NOT_FOUND);
    outsider->Release();

    std::vector<Light*> lights;
    for (int i = 0; i < Viewport3D::kMaxLights; ++i) {
        Light* light = nullptr;
        ASSERT_EQ(fixture_.device->CreatePointLight(&light, false), XRD_OK);
        lights.push_back(light);
    }
    // The point light of the set is still there and would take one of the places the loop below
    // needs.
    ASSERT_EQ(viewport->RemoveAllLights(), XRD_OK);
    for (int i = 0; i < Viewport3D::kMaxLights; ++i)
        EXPECT_EQ(viewport->AddLight(lights[static_cast<size_t>(i)]), XRD_OK) << i;
    Light* seventeenth = nullptr;
    ASSERT_EQ(fixture_.device->CreatePointLight(&seventeenth, false), XRD_OK);
    EXPECT_EQ(viewport->AddLight(seventeenth), XRD_ERR_TOO_MANY_LIGHTS);
    seventeenth->Release();
    fixture_.device->DestroyViewport(viewport);
    // Released after the viewport is gone, so the lights outlive its use of them.
    for (Light* light : lights)
        light->Release();
}

TEST_F(Viewport3DTest, RenderStateChangesMarkItDirty) {
    Viewport3D* viewport = MakeViewport(nullptr);
    ASSERT_NE(viewport, nullptr);
    // Applying the state clears its dirty mark, which gives the comparisons below a clean start.
    ASSERT_EQ(viewport->ApplyRenderState(), XRD_OK);
    RenderState state;
    viewport->GetRenderState(&state);
    EXPECT_EQ(state.dirty, 0);
    viewport->SetRenderState(state);
    viewport->GetRenderState(&state);
    EXPECT_EQ(state.dirty, 0) << "the same values change nothing";
    // The copy handed in still has dirty at 0, so the 1 read back was set by the viewport on
    // noticing the new value.
    state.fogStart = 6.5f;
    viewport->SetRenderState(state);
    viewport->GetRenderState(&state);
    EXPECT_EQ(state.dirty, 1);
    fixture_.device->DestroyViewport(viewport);
}

TEST_F(Viewport3DTest, TheWorldStackMultipliesOntoItsTop) {
    Viewport3D* viewport = MakeViewport(nullptr);
    ASSERT_NE(viewport, nullptr);
    Transform3D move;
    move.SetTranslation(Vector3{1, 2, 3});
    Transform3D scale;
    scale.SetUniformScale(2.0f);
    // Each push multiplies the new transform onto the top, and the newest acts on a point first.
    // (1, 1, 1) is scaled to (2, 2, 2) and then moved by (1, 2, 3) to (3, 4, 5). After one pop
    // only the move is left, giving x = 2.
    ASSERT_EQ(viewport->PushWorldTransform(move), XRD_OK);
    ASSERT_EQ(viewport->PushWorldTransform(scale), XRD_OK);
    Vector3 p;
    TransformPoint(&p, Vector3{1, 1, 1}, viewport->GetWorldTransform());
    EXPECT_EQ(p.x, 3.0f);  // scaled first, then moved
    EXPECT_EQ(p.z, 5.0f);
    ASSERT_EQ(viewport->PopWorldTransform(), XRD_OK);
    TransformPoint(&p, Vector3{1, 1, 1}, viewport->GetWorldTransform());
    EXPECT_EQ(p.x, 2.0f);
    ASSERT_EQ(viewport->PopWorldTransform(), XRD_OK);
    // One pop more than there were pushes: it still succeeds and leaves the identity at the
    // bottom.
    ASSERT_EQ(viewport->PopWorldTransform(), XRD_OK);  // the identity stays
    TransformPoint(&p, Vector3{1, 1, 1}, viewport->GetWorldTransform());
    EXPECT_EQ(p.x, 1.0f);
    fixture_.device->DestroyViewport(viewport);
}

// The background picture and depth behind a viewport at (16, 8): patterns of their own.
class Viewport3DSceneTest : public Viewport3DTest {
protected:
    // The viewport is 64 by 64, the size of both background surfaces, so screen pixel (16, 8) has
    // background pixel (0, 0) behind it.
    void SetUp() override {
        const JXRect rect{16, 8, 80, 72};
        viewport_ = MakeViewport(&rect);
        ASSERT_NE(viewport_, nullptr);
        background_ = fixture_.MakeSurface(64, 64, false);
        backgroundDepth_ = fixture_.MakeSurface(64, 64, true);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // With x and y below 64, x takes bits 6 to 11 and y bits 0 to 5, so no two pixels
                // share a colour and a shifted copy would be noticed. For x = 24 and y = 32 the
                // value is 0x8620.
                background_->Row(y)[x] = static_cast<uint16_t>(0x8000 | (x << 6) | y);
                // Runs from 30000 to 30693, well away from the 0x2222 (8738) that the tests use
                // for untouched depth.
                backgroundDepth_->Row(y)[x] = static_cast<uint16_t>(30000 + x * 10 + y);
            }
        }
        ASSERT_EQ(viewport_->SetBackground(background_), XRD_OK);
        ASSERT_EQ(viewport_->SetBackgroundDepth(backgroundDepth_), XRD_OK);
    }
    void TearDown() override {
        fixture_.device->DestroyViewport(viewport_);
        background_->Release();
        backgroundDepth_->Release();
    }
    // Clears the damage of both rings.
    void ForgetDamage() {
        for (int i = 0; i < 3; ++i) {
            viewport_->RollDamageLists();
            fixture_.anim->GetDamageRing().Push(XRDDamageList());
        }
        // Cleared after the loop, not before it, because each viewport roll writes into the
        // device's current list.
        fixture_.anim->GetCurrentDamageList().Clear();
        for (int age : {1, 2})
            fixture_.anim->GetDamageList(age).Clear();
    }

    Viewport3D* viewport_ = nullptr;
    IDirectDrawSurface* background_ = nullptr;
    IDirectDrawSurface* backgroundDepth_ = nullptr;
};

TEST_F(Viewport3DSceneTest, PreparationRestoresExactlyTheDamagedRectangles) {
    ForgetDamage();
    fixture_.Fill(0x1111, 0x2222);
    // Damage from the viewport's previous frame and from the device's, one reaching past the viewport.
    viewport_->GetDamageList(1).Add(JXRect{20, 10, 30, 30});
    // Cut at the viewport's right edge 80 and bottom edge 72, this becomes {70, 60, 80, 72}.
    fixture_.anim->GetDamageList(1).Add(JXRect{70, 60, 96, 80});
    ASSERT_EQ(viewport_->PrepareScene(true), XRD_OK);
    // The list restored: both rectangles, cut to the viewport (merged as the list's cost model says).
    const XRDDamageList& restoredList = viewport_->GetDamageList(1);
    EXPECT_TRUE(Holds(restoredList, JXRect{20, 10, 30, 30}));
    EXPECT_TRUE(Holds(restoredList, JXRect{70, 60, 80, 72}));
    // Asks the list itself rather than the two rectangles added, since merging can restore pixels
    // that lie in neither. Right and bottom edges are exclusive.
    auto inList = [&](int x, int y) {
        for (const JXRect& r : restoredList.Rects()) {
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return true;
        }
        return false;
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool restored = inList(x, y);
            // Has to come before the lookups below, where a restored pixel left of 16 or above 8
            // would give a negative index.
            ASSERT_FALSE(restored && (x < 16 || x >= 80 || y < 8 || y >= 72)) << "outside the viewport";
            const uint16_t colour = restored ? background_->Row(y - 8)[x - 16] : 0x1111;
            const uint16_t depth = restored ? backgroundDepth_->Row(y - 8)[x - 16] : 0x2222;
            ASSERT_EQ(fixture_.render->Row(y)[x], colour) << x << "," << y;
            ASSERT_EQ(fixture_.depth->Row(y)[x], depth) << x << "," << y;
        }
    }
    // Without the flag the depth stays.
    fixture_.Fill(0x1111, 0x2222);
    // Screen (40, 40) lies over background column 40 - 16 = 24, row 40 - 8 = 32.
    viewport_->GetDamageList(1).Add(JXRect{40, 40, 44, 44});
    ASSERT_EQ(viewport_->PrepareScene(false), XRD_OK);
    EXPECT_EQ(fixture_.render->Row(40)[40], background_->Row(32)[24]);
    EXPECT_EQ(fixture_.depth->Row(40)[40], 0x2222);
}

TEST_F(Viewport3DSceneTest, AShapeHalfBehindTheBackgroundShowsItsFrontHalf) {
    ForgetDamage();
    fixture_.Fill(0, kEmptyDepth);
    // The background depth: near on the left half of the viewport, far on the right.
    for (int y = 0; y < 64; ++y) {
        // The split at column 32 falls on screen x = 16 + 32 = 48. The square's depth, about
        // 32768, lies between the two values, so it loses against 1000 and wins against 60000.
        for (int x = 0; x < 64; ++x)
            backgroundDepth_->Row(y)[x] = x < 32 ? 1000 : 60000;
    }
    // The roll is needed too: PrepareScene restores from the list of age 1, while a fresh mark
    // goes only into the current one.
    viewport_->MarkAllDamaged();
    viewport_->RollDamageLists();
    ASSERT_EQ(viewport_->PrepareScene(true), XRD_OK);
    // An orthographic look down +z: a square at depth 0.5 filling the middle of the viewport.
    Transform3D identity;
    Transform3D projection;
    // Passes z through and adds nothing to w, so there is no perspective and depth 0.5 stays 0.5.
    // The matrix is written by hand, so its kind has to be set by hand as well.
    projection.matrix.rows[2] = Vector4{0, 0, 1, 0};
    projection.kind = kTransformGeneral;
    ASSERT_EQ(viewport_->SetTransforms(identity, projection, identity), XRD_OK);
    D3DMATERIALHANDLE handle = 0;
    IDirect3DMaterial* red = GlowingMaterial(fixture_.device->GetDirect3DDevice(), 1, 0, 0, &handle);
    // The square runs from -0.5 to 0.5 both ways. With 32 pixels to a unit around the viewport's
    // centre (48, 40), that is x 32 to 64 and y 24 to 56. The normal points back along -z, towards
    // the viewer.
    const float corner[3] = {-0.5f, -0.5f, 0.5f}, u[3] = {1, 0, 0}, v[3] = {0, 1, 0}, normal[3] = {0, 0, -1};
    D3DShape square;
    AddQuad(square, corner, u, v, normal);
    auto buffer = ShapeBuffer(fixture_.device->GetDirect3DDevice(), square, handle);
    ASSERT_NE(buffer, nullptr);
    // Follows PrepareScene, because the square is tested against the background depth which that
    // call has just copied in.
    ASSERT_EQ(viewport_->BeginScene(true), XRD_OK);
    ASSERT_EQ(viewport_->Execute(*buffer), XRD_OK);
    ASSERT_EQ(viewport_->EndScene(false), XRD_OK);

    // The square covers x 32..64 and y 24..56 of the render surface; only its right half, over the far
    // background, is drawn, at depth 0.5.
    int drawn = 0;
    // Starts inside out, so the first pixel found sets all four sides. Right and bottom take x + 1
    // and y + 1 to stay exclusive like other rectangles here.
    JXRect box{1000, 1000, -1, -1};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Red marks the square alone: the background pattern never goes above 0x8FFF, and the
            // rest of the surface was filled with 0.
            if (fixture_.render->Row(y)[x] != 0xF800)
                continue;
            ++drawn;
            EXPECT_GE(x, 48) << "nothing of the square in front of the near half";
            // 0.5 * 65535 is 32767.5, so rounding either way is allowed for.
            EXPECT_NEAR(fixture_.depth->Row(y)[x], 32768, 1);
            box = JXRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                         std::max(box.bottom, y + 1)};
        }
    }
    // Columns 48 to 63 and rows 24 to 55, 512 pixels in all.
    EXPECT_EQ(drawn, 16 * 32);
    // The extent read back is the box of written pixels, and it is damaged.
    const JXRect& extent = viewport_->GetLastExtent();
    EXPECT_EQ(extent.left, box.left);
    EXPECT_EQ(extent.top, box.top);
    EXPECT_EQ(extent.right, box.right);
    EXPECT_EQ(extent.bottom, box.bottom);
    EXPECT_TRUE(Holds(viewport_->GetCurrentDamageList(), extent));
    red->Release();
}

}  // namespace

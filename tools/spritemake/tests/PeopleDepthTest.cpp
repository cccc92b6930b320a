// People and sprites share one depth scale: a box drawn through the people's viewport and the same box
// rendered by the sprite maker agree in depth, pixel for pixel, and cover the same pixels but along
// their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/testing/ShapeBuffer.h"
#include "XRD/viewport/Viewport3D.h"
#include "game/app/GameScreen.h"
#include "host/DepthValues.h"
#include "tools/spritemake/SpriteScene.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

// Where the box's origin lands on the screen, and its depth there.
constexpr int32_t kAnchorX = 400;
constexpr int32_t kAnchorY = 260;
constexpr float kAnchorDepth = 30000.0f;

struct View {
    int32_t zoom;
    int32_t rotation;
};

TEST(PeopleDepthTest, ABoxDrawnInThreeDimensionsMatchesItsSprite) {
    const float min[3] = {-1.2f, 0.0f, -0.9f};
    const float max[3] = {1.5f, 2.4f, 1.1f};
    const View views[] = {{1, 0}, {2, 1}, {3, 2}, {2, 3}};
    for (const View& view : views) {
        AttachedDevices fixture(kGameScreenWidth, kGameScreenHeight, false);
        cAnimDeviceSub people;
        ASSERT_TRUE(people.Attach(kGameScreen, fixture.device.get()));
        Viewport3D* viewport = people.GetViewport();
        ASSERT_NE(viewport, nullptr);
        people.UpdateCamera(view.zoom, 0, 0, view.rotation);
        fixture.Fill(0, kEmptyDepth);

        // The box stands where a whole pixel maps, so that both sample the same pixel centres.
        const float anchor[3] = {static_cast<float>(kAnchorX), static_cast<float>(kAnchorY), kAnchorDepth};
        float origin[3];
        people.ScreenToScene(anchor, origin);
        Transform3D place;
        place.SetTranslation(Vector3{origin[0], origin[1], origin[2]});
        ASSERT_EQ(viewport->SetWorldTransform(place), XRD_OK);
        D3DMATERIALHANDLE handle = 0;
        IDirect3DMaterial* material = GlowingMaterial(fixture.device->GetDirect3DDevice(), 0, 1, 0, &handle);
        auto buffer = ShapeBuffer(fixture.device->GetDirect3DDevice(), Box(min, max), handle);
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(viewport->BeginScene(true), XRD_OK);
        ASSERT_EQ(viewport->Execute(*buffer), XRD_OK);
        ASSERT_EQ(viewport->EndScene(false), XRD_OK);
        material->Release();

        const Shape shape = ::Box(min, max, Material{});
        const RenderedFrame frame = RenderShapes({shape}, SpriteView{view.zoom, view.rotation});
        ASSERT_GT(frame.Width(), 0);
        const float unitsToDepth = kDepthScale / people.GetFarDistance();
        auto spriteCovers = [&](int32_t x, int32_t y) {
            const int32_t fx = x - kAnchorX - frame.left;
            const int32_t fy = y - kAnchorY - frame.top;
            return fx >= 0 && fy >= 0 && fx < frame.Width() && fy < frame.Height() && frame.ColourAt(fx, fy) != 255;
        };
        int32_t covered = 0;
        int32_t compared = 0;
        for (int32_t y = 0; y < viewport->GetHeight(); ++y) {
            for (int32_t x = 0; x < kGameScreenWidth; ++x) {
                const bool drawn = fixture.render->Row(y)[x] != 0;
                const bool sprite = spriteCovers(x, y);
                covered += sprite ? 1 : 0;
                if (drawn != sprite) {
                    // Only along the sprite's edge: a neighbour lies on the other side of it.
                    bool edge = false;
                    for (int32_t dy = -1; dy <= 1; ++dy)
                        for (int32_t dx = -1; dx <= 1; ++dx)
                            edge = edge || spriteCovers(x + dx, y + dy) != sprite;
                    EXPECT_TRUE(edge) << "zoom " << view.zoom << " rotation " << view.rotation << " at " << x << ","
                                      << y;
                    continue;
                }
                if (!drawn)
                    continue;
                const float spriteDepth =
                    kAnchorDepth + frame.DepthAt(x - kAnchorX - frame.left, y - kAnchorY - frame.top) * unitsToDepth;
                ++compared;
                ASSERT_LE(std::fabs(fixture.depth->Row(y)[x] - spriteDepth), 1.0f)
                    << "zoom " << view.zoom << " rotation " << view.rotation << " at " << x << "," << y;
            }
        }
        EXPECT_GT(compared, covered * 9 / 10) << "zoom " << view.zoom;
    }
}

}  // namespace

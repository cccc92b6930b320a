// The house view's screen mapping: world points to the screen and back at every zoom and rotation, on
// flat ground and over hills, and screen points to tiles on a table of points on and off the lot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "sim/house/House.h"
#include "sim/world/HouseView.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

class ViewCoordinatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        house.Create();
        viewer.Init(MacRect{0, 0, 600, 800}, &house);
    }
    // Corner heights, in view bytes 0-3, of every tile in a square of the lot.
    void RaiseHill(int32_t from, int32_t to, uint8_t height) {
        for (int32_t y = from; y <= to; ++y) {
            for (int32_t x = from; x <= to; ++x) {
                const uint32_t cell = height * 0x01010101u;
                house.GetWorld()->SetAltitude(CTilePt(x, y), cell);
            }
        }
    }
    // Every world point of the table comes back within a sixteenth of a tile.
    void ExpectRoundTrips() {
        for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
            for (int32_t rotation = 0; rotation < 4; ++rotation) {
                viewer.SetZoom(zoom);
                viewer.SetRotation(rotation);
                for (int32_t tile = 2; tile < 62; tile += 9) {
                    for (const int32_t fv : {2, 7, 13}) {
                        for (const int32_t fh : {3, 8, 12}) {
                            const int32_t v = tile * 16 + fv;
                            const int32_t h = (63 - tile) * 16 + fh;
                            int32_t sh = 0;
                            int32_t sv = 0;
                            viewer.WorldPointToScreen(sh, sv, v, h);
                            WorldPoint back;
                            viewer.ScreenToWorld(back, sh, sv, true);
                            EXPECT_LE(std::abs(back.v - v), 1)
                                << "zoom " << zoom << " rotation " << rotation << " v " << v << " h " << h;
                            EXPECT_LE(std::abs(back.h - h), 1)
                                << "zoom " << zoom << " rotation " << rotation << " v " << v << " h " << h;
                        }
                    }
                }
            }
        }
    }

    House house;
    HouseViewer viewer;
};

TEST_F(ViewCoordinatesTest, WorldPointsComeBackFromTheScreenOnFlatGround) {
    ExpectRoundTrips();
}

TEST_F(ViewCoordinatesTest, WorldPointsComeBackFromTheScreenOverALevelHill) {
    RaiseHill(10, 30, 6);
    ExpectRoundTrips();
}

TEST_F(ViewCoordinatesTest, TilesAtEveryZoomAndRotationMapToTheirTopCornerAndBack) {
    for (int32_t zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        for (int32_t rotation = 0; rotation < 4; ++rotation) {
            viewer.SetZoom(zoom);
            viewer.SetRotation(rotation);
            for (int32_t x = 1; x < 63; x += 5) {
                for (int32_t y = 1; y < 63; y += 7) {
                    int32_t sx = 0;
                    int32_t sy = 0;
                    viewer.TileToScreen(sx, sy, CTilePt(x, y, 1));
                    int32_t sx0 = 0;
                    int32_t sy0 = 0;
                    viewer.TileToScreen(sx0, sy0, CTilePt(x, y, 0));
                    EXPECT_EQ(sx, sx0);
                    EXPECT_EQ(sy, sy0);
                    // Just below the top corner lies inside the tile.
                    int32_t tx = -1;
                    int32_t ty = -1;
                    viewer.ScreenToTile(sx, sy + 2, tx, ty);
                    EXPECT_EQ(tx, x) << "zoom " << zoom << " rotation " << rotation;
                    EXPECT_EQ(ty, y) << "zoom " << zoom << " rotation " << rotation;
                    EXPECT_LE(viewer.GetLastScreenToTileSteps(), 6 * 130);
                }
            }
        }
    }
}

struct ScreenPointCase {
    const char* name;
    // Relative to the top corner of tile (20, 20) at zoom 1.
    int32_t dx;
    int32_t dy;
    int32_t tileX;
    int32_t tileY;
};

TEST_F(ViewCoordinatesTest, ScreenPointsFindTheirTilesOnAndOffTheLot) {
    RaiseHill(18, 22, 4);
    viewer.SetZoom(1);
    viewer.SetRotation(0);
    int32_t cx = 0;
    int32_t cy = 0;
    viewer.WorldToScreen(cx, cy, 20, 20);
    const ScreenPointCase cases[] = {
        {"inside the raised tile", 0, 4, 20, 20},
        {"its left half", -10, 8, 20, 20},
        {"its right half", 10, 8, 20, 20},
        // A wall's top stands above its tile: the point lands on the raised tile behind it.
        {"above the raised corner", 0, -6, 19, 19},
    };
    for (const ScreenPointCase& c : cases) {
        int32_t x = -1;
        int32_t y = -1;
        viewer.ScreenToTile(cx + c.dx, cy + c.dy, x, y);
        EXPECT_EQ(x, c.tileX) << c.name;
        EXPECT_EQ(y, c.tileY) << c.name;
        EXPECT_LE(viewer.GetLastScreenToTileSteps(), 6 * 130) << c.name;
    }
    // Far above the lot the first guess is raised onto it by alternate steps, in as many steps as it
    // lay off; far below it stays off the lot, as the callers test.
    int32_t x = -1;
    int32_t y = -1;
    viewer.ScreenToTile(cx, cy - 4000, x, y);
    EXPECT_EQ(std::min(x, y), 0);
    EXPECT_LE(std::max(x, y), 1);
    EXPECT_LE(viewer.GetLastScreenToTileSteps(), 2 * 2 * 300 + 2 + 3 * 130);
    viewer.ScreenToTile(cx, cy + 6000, x, y);
    EXPECT_GE(x, 64);
    EXPECT_GE(y, 64);
    WorldPoint point;
    viewer.ScreenToWorld(point, cx, cy + 6000, true);
    EXPECT_EQ(point.h, x * 16);
    EXPECT_EQ(viewer.ObjectAtPoint(cx, cy + 6000), 0);
}

TEST_F(ViewCoordinatesTest, PointsOffTheInnerLotHaveNoFractionAndNoObject) {
    int32_t sx = 0;
    int32_t sy = 0;
    viewer.TileToScreen(sx, sy, CTilePt(0, 5, 0));
    WorldPoint point;
    viewer.ScreenToWorld(point, sx, sy + 3, false);
    EXPECT_EQ(point.h & 15, 0);
    EXPECT_EQ(point.v & 15, 0);
    EXPECT_EQ(viewer.ObjectAtPoint(sx, sy + 3), 0);
}

TEST_F(ViewCoordinatesTest, TheProjectionFollowsWidthAspectAndDepthRange) {
    Matrix4 m;
    cAnimDeviceSub::BuildProjection(m, 10.0f, 1010.0f, 200.0f, 2.0f);
    // h = 100, h / aspect = 50, q = 5000.
    EXPECT_FLOAT_EQ(m.rows[0].x, 50.0f);
    EXPECT_FLOAT_EQ(m.rows[1].y, 100.0f);
    EXPECT_FLOAT_EQ(m.rows[2].z, 5.0f);
    EXPECT_FLOAT_EQ(m.rows[3].z, -50.0f);
    EXPECT_FLOAT_EQ(m.rows[3].w, 5000.0f);
    EXPECT_FLOAT_EQ(m.rows[0].y + m.rows[0].z + m.rows[0].w + m.rows[1].x + m.rows[2].w, 0.0f);
}

// A screen point with its depth goes back to the scene point it came from, at every rotation.
TEST_F(ViewCoordinatesTest, ScreenPointsWithTheirDepthGoBackToTheScene) {
    const cAnimDeviceSub& camera = viewer.GetCamera();
    for (int32_t rotation = 0; rotation < 4; ++rotation) {
        viewer.SetRotation(rotation);
        const float scene[3] = {60.0f, 4.0f, 45.0f};
        float screen[3];
        camera.SceneToScreen(scene, screen);
        float back[3];
        camera.ScreenToScene(screen, back);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], scene[i], 0.01f) << rotation;
    }
}

}  // namespace

// The sprite depth tables against the people's camera they are built from: a placed sprite's foot, the
// rows above it and the floors above the first must land where the camera puts the same scene points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "host/DepthValues.h"
#include "sim/world/HouseView.h"
#include "sim/world/SceneScale.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/people/cAnimDeviceSub.h"
#include "view/sprites/ZBufferLookup.h"

namespace {

class ZBufferLookupTest : public ::testing::Test {
protected:
    void SetUp() override { viewer_.Init(MacRect{0, 0, 600, 800}, nullptr); }

    // The camera's view of a scene point.
    void Camera(const float scene[3], float screen[3]) const { viewer_.GetCamera().SceneToScreen(scene, screen); }

    HouseViewer viewer_;
};

TEST_F(ZBufferLookupTest, TablesFollowTheCameraAtEveryZoom) {
    for (int zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        viewer_.SetZoom(zoom);
        const ZBufferLookup& lookup = viewer_.GetDepthLookup();
        ASSERT_TRUE(lookup.IsBuilt(zoom));
        ASSERT_TRUE(lookup.HasTables(zoom));
        EXPECT_EQ(lookup.GetRiseCount(zoom), 202 << (zoom - 1));
        EXPECT_EQ(lookup.GetFirstRow(zoom), -(64 * (8 << zoom) + 1));
        EXPECT_EQ(lookup.GetRowCount(zoom), 64 * (8 << zoom) + 1 + 12 * 450);
        // The rise is 0 at a sprite's foot and nearer above it.
        EXPECT_EQ(lookup.Rise(zoom, 8 << zoom), 0);
        EXPECT_LT(lookup.Rise(zoom, (8 << zoom) + 10), 0);
        // One floor up is nearer by the rise of the level height, and 3 more.
        EXPECT_EQ(lookup.GetLevelDepthStep(zoom),
                  lookup.Rise(zoom, ZBufferLookup::LevelHeight(zoom)) - lookup.Rise(zoom, 0) - 3);

        // Ground under each row: the row table is the camera's depth of the flat ground seen there.
        for (const int row : {-300, 0, 57, 449, 1200}) {
            const int32_t halfWidth = 8 << zoom;
            const int32_t halfHeight = 4 << zoom;
            int32_t originX = 0;
            int32_t originY = 0;
            viewer_.GetScrollOrigin(originX, originY);
            // The view tile coordinates (in sixteenths) under screen (400, row) on flat ground.
            const float sum = static_cast<float>(row - originY) / halfHeight * 16.0f;
            const float difference = static_cast<float>(400 - originX) / halfWidth * 16.0f;
            const float h = (sum + difference) / 2.0f;
            const float v = (sum - difference) / 2.0f;
            const float scene[3] = {kSceneUnitsPerTile * v / 16.0f, 0.0f, kSceneUnitsPerTile * h / 16.0f};
            float screen[3];
            Camera(scene, screen);
            EXPECT_NEAR(screen[1], row, 0.05) << "zoom " << zoom << " row " << row;
            EXPECT_NEAR(lookup.RowDepth(zoom, row), screen[2], 1.5) << "zoom " << zoom << " row " << row;
        }

        // Wall faces: a tent that peaks at the tile's middle, the piece repeated, the last byte twice more.
        const uint8_t* wall = lookup.GetWallTable(zoom);
        const int32_t m = 8 << zoom;
        ASSERT_EQ(lookup.GetWallTableSize(zoom), 4 * m + 2);
        EXPECT_EQ(wall[0], 0);
        EXPECT_EQ(wall[m], static_cast<uint8_t>(std::sqrt(6.0) / viewer_.GetCamera().GetFarDistance() * kDepthScale));
        EXPECT_NEAR(lookup.GetWallPeak(zoom), wall[m], 1);
        EXPECT_EQ(wall[m / 2], wall[m + m / 2]);
        for (int32_t i = 0; i < 2 * m; ++i) {
            EXPECT_EQ(wall[2 * m + i], wall[i]) << i;
        }
        EXPECT_EQ(wall[4 * m], wall[4 * m - 1]);
        EXPECT_EQ(wall[4 * m + 1], wall[4 * m - 1]);
    }
    EXPECT_EQ(ZBufferLookup::GetFlatWallTable()[255], 0);
}

TEST_F(ZBufferLookupTest, VisibleSceneWidthAtZoomOneOnAnEightHundredPixelView) {
    EXPECT_NEAR(viewer_.GetDepthLookup().GetSceneWidth(1), 800.0 * std::sqrt(2.0) / 32.0 * 3.0, 0.01);
    EXPECT_NEAR(viewer_.GetDepthLookup().GetSceneWidth(1), 106.07, 0.01);
}

// A scene point placed as a figure stands lands on the camera's screen point, and the base depth of
// its foot, of the rows above it and of its floor is the camera's depth of the same points.
TEST_F(ZBufferLookupTest, PlacedSpritesAgreeWithTheCameraAtEveryZoomAndRotation) {
    // On whole sixteenths of a tile (3/16 scene units), where a world point holds them exactly.
    const float points[][3] = {{96.0f, 0.0f, 96.0f}, {60.0f, 4.5f, 120.0f}, {150.0f, 12.0f, 39.75f}};
    for (int zoom = HouseView::kMinZoom; zoom <= HouseView::kMaxZoom; ++zoom) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            viewer_.SetZoom(zoom);
            viewer_.SetRotation(rotation);
            viewer_.CenterOnWorldPoint(32 * 16, 32 * 16);
            for (const auto& point : points) {
                for (const int level : {1, 2}) {
                    ViewDrawContext context(viewer_);
                    context.placement.level = level;
                    context.placement.SetWorldPosition(context, point);
                    const float lift = (level - 1) * ZBufferLookup::LevelHeight(zoom) / static_cast<float>(2 << zoom);
                    const float raised[3] = {point[0], point[1] + lift * kHeightTo3D * kSceneUnitsPerTile, point[2]};
                    float screen[3];
                    Camera(raised, screen);
                    const std::string where = "zoom " + std::to_string(zoom) + " rotation " + std::to_string(rotation) +
                                              " y " + std::to_string(point[1]) + " level " + std::to_string(level);
                    EXPECT_NEAR(context.placement.screenX, screen[0], 1.0) << where;
                    EXPECT_NEAR(context.placement.screenY, screen[1], 1.0) << where;
                    const int32_t foot = SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow);
                    EXPECT_NEAR(foot, screen[2], level == 1 ? 3.0 : 6.0) << where;
                    // Twenty rows up the sprite stands twenty pixels higher.
                    const float up[3] = {raised[0], raised[1] + 20.0f / (2 << zoom) * kHeightTo3D * kSceneUnitsPerTile,
                                         raised[2]};
                    Camera(up, screen);
                    EXPECT_NEAR(SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow - 20), screen[2],
                                level == 1 ? 4.0 : 7.0)
                        << where;
                }
            }
        }
    }
}

TEST_F(ZBufferLookupTest, OneFloorUpDiffersFromTheGroundByTheLevelDepthStep) {
    const float point[3] = {96.0f, 2.0f, 96.0f};
    int32_t depth[3] = {};
    for (const int level : {1, 2}) {
        ViewDrawContext context(viewer_);
        context.placement.level = level;
        context.placement.SetWorldPosition(context, point);
        depth[level] = SpriteBaseDepth(viewer_.GetDepthLookup(), context, context.baseRow);
    }
    EXPECT_EQ(depth[2] - depth[1], viewer_.GetDepthLookup().GetLevelDepthStep(1));
}

TEST_F(ZBufferLookupTest, LevelZeroPlacesAsLevelOne) {
    WorldPoint point;
    point.SetTile(30, 33);
    ViewDrawContext first(viewer_);
    ViewDrawContext zero(viewer_);
    first.placement.SetTilePosition(first, point, 1);
    zero.placement.SetTilePosition(zero, point, 0);
    EXPECT_EQ(zero.placement.level, 1);
    EXPECT_EQ(zero.placement.screenX, first.placement.screenX);
    EXPECT_EQ(zero.placement.screenY, first.placement.screenY);
    EXPECT_EQ(zero.depthRow, first.depthRow);
    EXPECT_EQ(zero.baseRow, first.baseRow);
    EXPECT_EQ(zero.levelDepth, 0);
    EXPECT_EQ(SpriteBaseDepth(viewer_.GetDepthLookup(), zero, 100),
              SpriteBaseDepth(viewer_.GetDepthLookup(), first, 100));
}

TEST_F(ZBufferLookupTest, HeightsWithinAMillionthOfZeroAreFlat) {
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    struct Case {
        float sceneHeight;
        int32_t heightDepth;
        int32_t raise;
    };
    // 1.5 scene units are 2.449 height units: between entries 2 and 3, raised 10 pixels at zoom 1.
    const float units = 1.5f / 3.0f * kHeightScale;
    const int32_t between =
        lookup.HeightDepth(1, 2) +
        static_cast<int32_t>((lookup.HeightDepth(1, 3) - lookup.HeightDepth(1, 2)) * (units - 2) + 0.5f);
    const Case cases[] = {{0.0f, 0, 0}, {0.0000009f, 0, 0}, {-0.0000009f, 0, 0}, {1.5f, between, 10}};
    for (const Case& c : cases) {
        ViewDrawContext context(viewer_);
        lookup.ComputeSpriteDepth(context, 200, c.sceneHeight, 1);
        EXPECT_EQ(context.depthRow, 200 + 8) << c.sceneHeight;
        EXPECT_EQ(context.heightDepth, c.heightDepth) << c.sceneHeight;
        EXPECT_EQ(context.baseRow, context.depthRow - c.raise) << c.sceneHeight;
        EXPECT_EQ(context.rowsRemaining, 480 - context.depthRow) << c.sceneHeight;
    }
    EXPECT_LT(between, 0);
}

// Rows the tables do not reach put the sprite at the first row, flat, and every read stays inside the
// tables however far off the rows are.
TEST_F(ZBufferLookupTest, RowsOutsideTheTablesTakeTheFirstRow) {
    const ZBufferLookup& lookup = viewer_.GetDepthLookup();
    for (const int32_t row : {-100000, 100000}) {
        ViewDrawContext context(viewer_);
        lookup.ComputeSpriteDepth(context, row, 3.0f, 3);
        EXPECT_EQ(context.depthRow, lookup.GetFirstRow(1)) << row;
        EXPECT_EQ(context.baseRow, lookup.GetFirstRow(1)) << row;
        EXPECT_EQ(context.heightDepth, 0) << row;
        EXPECT_EQ(context.levelDepth, 0) << row;
        for (const int32_t y : {-1000000, 0, 1000000}) {
            EXPECT_LT(std::abs(SpriteBaseDepth(lookup, context, y)), 1 << 20) << row << " " << y;
        }
    }
}

}  // namespace

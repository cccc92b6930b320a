#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/tools/WallGeometry.h"
#include "sim/world/TileWalls.h"

namespace {

// The ray step a drag of n corners along class k makes, checked against t - s.
bool IsOnRay(const CTilePt& s, const CTilePt& t, int32_t k) {
    const CTilePt step = kTileSteps[k];
    const int dx = t.x - s.x;
    const int dy = t.y - s.y;
    const int n = step.x != 0 ? dx / step.x : dy / step.y;
    return n >= 0 && dx == n * step.x && dy == n * step.y;
}

CTilePt RotateQuarter(const CTilePt& p) {
    int x = p.x;
    int y = p.y;
    RotateTileCoords(&x, &y, 1, 64);
    return CTilePt(x, y);
}

// The class whose step is the quarter-turned step of class k.
int32_t RotatedClass(int32_t k) {
    const CTilePt turned = RotateQuarter(kTileSteps[k]).Difference(RotateQuarter(CTilePt(0, 0)));
    for (int32_t i = 0; i < 8; ++i) {
        if (kTileSteps[i] == turned)
            return i;
    }
    return kNoWallDirection;
}

}  // namespace

TEST(WallGeometryTest, ModesSidesAndTurnsFollowTheirTables) {
    EXPECT_EQ(GetModifierMode(false, false), kWallModeBuild);
    EXPECT_EQ(GetModifierMode(false, true), kWallModeErase);
    EXPECT_EQ(GetModifierMode(true, false), kWallModeRectangle);
    EXPECT_EQ(GetModifierMode(true, true), kWallModeRectangle);
    const int32_t sides[9] = {kWallSideXMinus, kWallSideXMinus, kWallSideYMinus,
                              kWallSideYMinus, kWallDiagonal32, kWallDiagonal32,
                              kWallDiagonal16, kWallDiagonal16, 0};
    for (int32_t k = 0; k <= 8; ++k)
        EXPECT_EQ(WallSideOfDirection(k), sides[k]) << k;
    // Four turns of a rectangle come back to the class it started with.
    for (int32_t k = 0; k < 8; ++k) {
        int32_t c = k;
        for (int i = 0; i < 4; ++i)
            c = NextRectangleDirection(c);
        EXPECT_EQ(c, k);
    }
}

TEST(WallGeometryTest, SnapsToTheNearestCorner) {
    struct Case {
        int32_t in, out;
    } const cases[] = {{0, 8}, {7, 8}, {8, 24}, {15, 24}, {16, 24}, {23, 24}, {24, 40}, {-1, 8}, {-9, -8}};
    for (const Case& c : cases) {
        int32_t v = c.in;
        int32_t h = c.in;
        SnapToTileCorner(&v, &h);
        EXPECT_EQ(v, c.out) << c.in;
        EXPECT_EQ(h, c.out) << c.in;
    }
}

TEST(WallGeometryTest, LegalCorners) {
    EXPECT_FALSE(IsValidWallTile(CTilePt(1, 5), 0));
    EXPECT_TRUE(IsValidWallTile(CTilePt(2, 5), 0));
    EXPECT_TRUE(IsValidWallTile(CTilePt(62, 62), kWallSideYMinus));
    EXPECT_FALSE(IsValidWallTile(CTilePt(63, 10), kWallSideXMinus));
    EXPECT_TRUE(IsValidWallTile(CTilePt(61, 61), kWallDiagonal16));
    EXPECT_FALSE(IsValidWallTile(CTilePt(62, 10), kWallDiagonal32));
    EXPECT_FALSE(IsValidWallTile(CTilePt(10, 1), kWallDiagonal16));
}

// Every corner on one of the eight rays from the start classifies as that ray and stays where it is; every
// other corner snaps onto the ray of its class (or back to the start), and a quarter turn of the whole drag
// turns the ray's class with it.
TEST(WallGeometryTest, ClassesAndSnappingOverAGridOfCorners) {
    const CTilePt starts[] = {CTilePt(10, 10), CTilePt(31, 20), CTilePt(5, 40)};
    for (const CTilePt& s : starts) {
        EXPECT_EQ(ClassifyWallDirection(s, s), kNoWallDirection);
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                const CTilePt t(s.x + dx, s.y + dy);
                const int32_t k = ClassifyWallDirection(s, t);
                ASSERT_LT(k, 8) << dx << "," << dy;
                CTilePt snapped = t;
                SnapOntoWallLine(s, &snapped, k);
                EXPECT_TRUE(IsOnRay(s, snapped, k)) << dx << "," << dy << " class " << k;
                // A corner one step off the ray never lands more than one corner away from it.
                EXPECT_LE(std::abs(snapped.x - t.x) + std::abs(snapped.y - t.y), std::abs(dx) + std::abs(dy));
            }
        }
        for (int32_t k = 0; k < 8; ++k) {
            for (int n = 1; n <= 5; ++n) {
                const CTilePt t(s.x + n * kTileSteps[k].x, s.y + n * kTileSteps[k].y);
                EXPECT_EQ(ClassifyWallDirection(s, t), k) << k << " n " << n;
                CTilePt snapped = t;
                SnapOntoWallLine(s, &snapped, k);
                EXPECT_EQ(snapped, t);
                CTilePt rs = s;
                CTilePt rt = t;
                for (int turn = 1; turn < 4; ++turn) {
                    rs = RotateQuarter(rs);
                    rt = RotateQuarter(rt);
                    int32_t expected = k;
                    for (int i = 0; i < turn; ++i)
                        expected = RotatedClass(expected);
                    EXPECT_EQ(ClassifyWallDirection(rs, rt), expected) << k << " turn " << turn;
                }
            }
        }
    }
}

TEST(WallGeometryTest, DiagonalSnapKeepsParityAndDropsBackwardDrags) {
    CTilePt t(14, 11);  // an odd sum off the diagonal through (10, 10)
    SnapOntoWallLine(CTilePt(10, 10), &t, 5);
    EXPECT_TRUE(IsOnRay(CTilePt(10, 10), t, 5));
    CTilePt back(8, 8);
    SnapOntoWallLine(CTilePt(10, 10), &back, 5);
    EXPECT_EQ(back, CTilePt(10, 10));
    CTilePt axis(10, 14);
    SnapOntoWallLine(CTilePt(10, 10), &axis, 0);
    EXPECT_EQ(axis, CTilePt(10, 10));
}

// The screen octant of the mouse (atan2, y downward) picks the step: right draws toward (+1, -1), down
// toward (+1, +1), and so on round the compass.
TEST(WallGeometryTest, StepFollowsTheScreenOctant) {
    // Octants from the right, clockwise on the screen.
    const int32_t kStepOfOctant[8] = {6, 3, 5, 1, 7, 2, 4, 0};
    const CTilePt corner(20, 20);
    EXPECT_EQ(StepTowardScreenDirection(corner, 0, 0), corner);
    for (int dy = -40; dy <= 40; ++dy) {
        for (int dx = -40; dx <= 40; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const double degrees = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
            int octant = static_cast<int>(std::floor((degrees + 22.5) / 45.0));
            octant = ((octant % 8) + 8) % 8;
            EXPECT_EQ(StepTowardScreenDirection(corner, dx, dy), corner.Offset(kTileSteps[kStepOfOctant[octant]]))
                << dx << "," << dy;
        }
    }
    // Up and slightly left steps to (x - 1, y - 1).
    EXPECT_EQ(StepTowardScreenDirection(corner, -1, -9), CTilePt(19, 19));
}

// The house view's tiles are 16 << zoom wide and 4 << zoom half high at zooms 1 to 3.
TEST(WallGeometryTest, DragThresholdAtEachZoom) {
    for (int zoom = 1; zoom <= 3; ++zoom) {
        const int64_t w = 16 << zoom;
        const int64_t h = 4 << zoom;
        const int64_t squared = (w * w + h * h) / 4;
        int64_t root = 0;
        while ((root + 1) * (root + 1) <= squared)
            ++root;
        const int32_t threshold = WallDragThreshold(static_cast<int32_t>(w), static_cast<int32_t>(h));
        EXPECT_EQ(threshold, root) << zoom;
        EXPECT_FALSE(IsBeyondWallDragThreshold(threshold, 0, threshold));
        EXPECT_TRUE(IsBeyondWallDragThreshold(threshold, 1, threshold));
    }
    EXPECT_EQ(WallDragThreshold(32, 8), 16);
    EXPECT_EQ(WallDragThreshold(128, 32), 65);
}

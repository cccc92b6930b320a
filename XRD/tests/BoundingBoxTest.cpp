/*
 * Checks how a BoundingBox grows by points and by transformed boxes, each growing call returning
 * whether the box changed, and when it contains a point or overlaps another box.
 */
#include <gtest/gtest.h>

#include "XRD/objects/BoundingBox.h"
#include "resfile/base/MathConstants.h"

namespace {

BoundingBox Box(Vector3 minimum, Vector3 maximum) {
    BoundingBox box;
    box.minimum = minimum;
    box.maximum = maximum;
    return box;
}

TEST(BoundingBoxTest, EmptyBoxTakesItsFirstPoint) {
    BoundingBox box;
    EXPECT_FALSE(box.Contains({0, 0, 0}));
    EXPECT_TRUE(box.Extend({1, 2, 3}));
    EXPECT_FALSE(box.Extend({1, 2, 3}));
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_TRUE(box.Extend({-1, 5, 3}));
    EXPECT_EQ(box.Corner(0).x, -1.0f);
    EXPECT_EQ(box.Corner(3).y, 5.0f);
    // Corners 3 and 4 differ in y: corner 3 takes the maximum, 5, and corner 4 the minimum, 2.
    EXPECT_EQ(box.Corner(4).y, 2.0f);
}

TEST(BoundingBoxTest, TransformedBoxAddsItsCorners) {
    BoundingBox box;
    Transform3D turn;
    turn.MakeAxisRotation(1, kPiFloat / 2.0f);
    // The quarter turn about y sends x = 2 to z = -2 and z = 1 to x = 1. The unit box tried
    // afterwards turns into space already covered, so it changes nothing.
    EXPECT_TRUE(box.ExtendByTransformedBox(Box({0, 0, 0}, {2, 1, 1}), turn));
    EXPECT_NEAR(box.minimum.z, -2.0f, 1e-5);
    EXPECT_NEAR(box.maximum.x, 1.0f, 1e-5);
    EXPECT_FALSE(box.ExtendByTransformedBox(Box({0, 0, 0}, {1, 1, 1}), turn));
}

TEST(BoundingBoxTest, OverlapNeedsACornerInside) {
    const BoundingBox a = Box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Overlaps(Box({1, 1, 1}, {3, 3, 3})));
    EXPECT_TRUE(a.Overlaps(Box({0.5f, 0.5f, 0.5f}, {1, 1, 1})));
    EXPECT_FALSE(a.Overlaps(Box({3, 0, 0}, {4, 2, 2})));
    // Crossing like a plus sign: no corner of either lies in the other.
    const BoundingBox across = Box({-5, 0, 0}, {5, 1, 1});
    const BoundingBox upright = Box({0, -5, 0}, {1, 5, 1});
    EXPECT_FALSE(across.Overlaps(upright));
    EXPECT_FALSE(upright.Overlaps(across));
}

}  // namespace

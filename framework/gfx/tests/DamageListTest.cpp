#include <gtest/gtest.h>

#include "framework/gfx/XRDDamageList.h"
#include "resfile/CQTSizedQueue.h"

namespace {

TEST(DamageListTest, AddWidensToFourPixelColumnsAndSkipsContainedRectangles) {
    XRDDamageList list;
    EXPECT_TRUE(list.Add(JXRect{1, 0, 5, 4}));
    ASSERT_EQ(list.Rects().size(), 1u);
    EXPECT_EQ(list.Rects()[0].left, 0);
    EXPECT_EQ(list.Rects()[0].right, 8);
    EXPECT_FALSE(list.Add(JXRect{2, 1, 7, 3}));  // inside once widened
    EXPECT_FALSE(list.Add(JXRect{5, 5, 5, 9}));  // empty
    EXPECT_FALSE(list.IsMerged());
}

TEST(DamageListTest, MoreThanEightAddsMergeIntoDisjointRectangles) {
    const float kept = gXRDDamageMergeTolerance;
    gXRDDamageMergeTolerance = 0;
    XRDDamageList list;
    for (int i = 0; i < 9; ++i) {
        list.Add(JXRect{i * 10, 0, i * 10 + 12, 4});  // each overlaps the next
    }
    EXPECT_TRUE(list.IsMerged());
    ASSERT_EQ(list.Rects().size(), 1u);
    EXPECT_EQ(list.Rects()[0].right, 92);

    XRDDamageList apart;
    apart.Add(JXRect{0, 0, 4, 4});
    apart.Add(JXRect{100, 100, 104, 104});
    apart.Merge();
    EXPECT_EQ(apart.Rects().size(), 2u);
    gXRDDamageMergeTolerance = kept;
}

TEST(DamageListTest, ClipOffsetAndRing) {
    XRDDamageList list;
    list.Add(JXRect{-8, -8, 4, 4});
    list.Add(JXRect{200, 200, 204, 204});
    list.ClipTo(JXRect{0, 0, 100, 100});
    ASSERT_EQ(list.Rects().size(), 1u);
    list.Offset(10, 20);
    EXPECT_EQ(list.Rects()[0].left, 10);
    EXPECT_EQ(list.Rects()[0].bottom, 24);

    CQTSizedQueue<int, 3> ring;
    ring.GetByAge(0) = 10;
    ring.GetByAge(1) = 11;
    ring.GetByAge(2) = 12;
    ring.StepBack();
    EXPECT_EQ(ring.GetByAge(0), 12);
    EXPECT_EQ(ring.GetByAge(1), 10);
    EXPECT_EQ(ring.GetByAge(2), 11);
}

}  // namespace

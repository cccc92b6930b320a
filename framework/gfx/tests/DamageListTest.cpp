/*
 * Exercises a list of rectangles: adding with rounding, merging, clipping, moving, and keeping
 * past lists in a ring. Add collects rectangles until a merge, called directly or set off by the
 * ninth append, joins or cuts those that overlap. Which of the two happens depends on a static
 * cost that the tests set through MergeCost. Fixed cases compare the rectangles as text in list
 * order, and a random test checks the merge pixel by pixel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "framework/gfx/InterfaceHolder.h"
#include "framework/gfx/XRDDamageList.h"
#include "resfile/base/CQTSizedQueue.h"

namespace {

bool Same(const JXRect& a, const JXRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const std::vector<JXRect>& rects) {
    std::string out;
    for (const JXRect& r : rects) {
        out += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    }
    return out;
}

// Sets the merge cost for one test and puts the old one back.
class MergeCost {
public:
    // The cost is a static that all lists share, so a value left behind would change the merges of
    // later tests.
    explicit MergeCost(float k) : kept_(XRDDamageList::sDamageSetupParam) { XRDDamageList::sDamageSetupParam = k; }
    ~MergeCost() { XRDDamageList::sDamageSetupParam = kept_; }

private:
    float kept_;
};

TEST(DamageListTest, AddWidensToFourPixelColumnsAndSkipsContainedRectangles) {
    XRDDamageList list;
    // The left edge goes down and the right edge up to a multiple of four, 5 to 4 and 6 to 8; top
    // and bottom stay.
    EXPECT_TRUE(list.Add(JXRect{5, 0, 6, 10}));
    EXPECT_EQ(Text(list.Rects()), "(4,0,8,10)");
    EXPECT_FALSE(list.Add(JXRect{6, 2, 7, 9}));  // inside once widened
    EXPECT_FALSE(list.Add(JXRect{5, 5, 5, 9}));  // empty
    EXPECT_FALSE(list.Add(JXRect{5, 9, 9, 9}));
    EXPECT_FALSE(list.IsMerged());
    EXPECT_EQ(Text(XRDDamageList(JXRect{1, 1, 2, 2}).Rects()), "(0,1,4,2)");
}

TEST(DamageListTest, TheNinthAppendSinceTheLastMergeMerges) {
    XRDDamageList list;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(list.Add(JXRect{i * 100, 0, i * 100 + 8, 8}));
    EXPECT_EQ(list.Rects().size(), 8u);
    EXPECT_FALSE(list.IsMerged());
    EXPECT_EQ(list.GetAddsSinceMerge(), 8);
    EXPECT_TRUE(list.Add(JXRect{0, 4, 8, 12}));  // overlaps the first
    EXPECT_TRUE(list.IsMerged());
    // The count returns to 0 although eight rectangles remain: it counts appends since the merge,
    // not the list's size. (0,0,8,8) and (0,4,8,12) have become (0,0,8,12).
    EXPECT_EQ(list.GetAddsSinceMerge(), 0);
    EXPECT_EQ(list.Rects().size(), 8u);
    EXPECT_TRUE(Same(list.Rects()[0], JXRect{0, 0, 8, 12}));
}

// The pairs of the merge, each added to an empty list (no rounding changes them) and merged.
struct MergeCase {
    const char* what;
    // Weighs the number of rectangles against the pixels covered. For the one-corner pair, a
    // joined box takes 112 * 112 = 12544 pixels and an exact cover 20000 - 88 * 88 = 12256. At
    // 10000 the 288 extra pixels cost less than extra rectangles; at 0 the exact cover wins.
    float k;
    JXRect first;
    JXRect second;
    const char* merged;
};

TEST(DamageListTest, MergeCases) {
    const MergeCase cases[] = {
        {"one corner, one blit is cheaper", 10000, {0, 0, 100, 100}, {12, 12, 112, 112}, "(0,0,112,112)"},
        {"one corner, cost only area: the first of the two cheapest",
         0,
         {0, 0, 100, 100},
         {12, 12, 112, 112},
         "(0,0,100,100)(12,100,112,112)(100,12,112,100)"},
        {"inside the first", 10000, {0, 0, 100, 100}, {20, 20, 40, 40}, "(0,0,100,100)"},
        {"containing the first: kept beside it", 0, {20, 20, 40, 40}, {0, 0, 100, 100}, "(20,20,40,40)(0,0,100,100)"},
        {"two corners inside, cut", 0, {0, 0, 100, 100}, {20, 80, 40, 120}, "(0,0,100,100)(20,100,40,120)"},
        {"two corners inside, joined", 10000, {0, 0, 100, 100}, {20, 80, 40, 120}, "(0,0,100,120)"},
        {"a band across, cut", 0, {0, 0, 100, 100}, {40, -20, 60, 120}, "(0,0,100,100)(40,-20,60,0)(40,100,60,120)"},
        {"a band across, joined", 10000, {0, 0, 100, 100}, {40, -20, 60, 120}, "(0,-20,100,120)"},
        {"over the left side, cut",
         0,
         {0, 0, 100, 100},
         {-20, -20, 60, 120},
         "(-20,0,100,100)(-20,-20,60,0)(-20,100,60,120)"},  // A∪B' ties with four and comes first
        {"over the top, joined", 10000, {0, 0, 100, 100}, {-20, -20, 120, 60}, "(-20,-20,120,100)"},
        {"touching only", 0, {0, 0, 100, 100}, {100, 0, 200, 100}, "(0,0,100,100)(100,0,200,100)"},
    };
    for (const MergeCase& c : cases) {
        MergeCost cost(c.k);
        XRDDamageList list;
        list.Add(c.first);
        list.Add(c.second);
        list.Merge();
        EXPECT_TRUE(list.IsMerged()) << c.what;
        EXPECT_EQ(Text(list.Rects()), c.merged) << c.what;
    }
}

TEST(DamageListTest, ClipOffsetBoundsAndErase) {
    XRDDamageList list;
    list.Add(JXRect{-8, -8, 4, 4});
    list.Add(JXRect{200, 200, 204, 204});
    EXPECT_TRUE(Same(list.GetBounds(), JXRect{-8, -8, 204, 204}));
    list.ClipTo(JXRect{0, 0, 100, 100});
    EXPECT_EQ(Text(list.Rects()), "(0,0,4,4)");
    EXPECT_TRUE(list.IsMerged());
    list.Offset(10, 20);
    EXPECT_EQ(Text(list.Rects()), "(10,20,14,24)");
    // Moving the list takes back its merged state, though the rectangles keep their places
    // relative to each other.
    EXPECT_FALSE(list.IsMerged());
    list.ClipTo(JXRect{500, 500, 600, 600});
    EXPECT_TRUE(list.IsEmpty());
    // An empty list has inside-out bounds, so uniting them with a rectangle by minimum and maximum
    // gives just that rectangle.
    EXPECT_TRUE(Same(list.GetBounds(), JXRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}));

    list.Add(JXRect{0, 0, 8, 8});
    list.Add(JXRect{16, 0, 24, 8});
    list.Add(JXRect{32, 0, 40, 8});
    list.Erase(JXRect{16, 0, 24, 8});
    EXPECT_EQ(Text(list.Rects()), "(0,0,8,8)(32,0,40,8)");
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetAddsSinceMerge(), 0);
}

TEST(DamageListTest, RoundedClipWidensTheBoundAndDropsWhatLiesOutside) {
    XRDDamageList list;
    list.Add(JXRect{0, 0, 40, 40});
    list.Add(JXRect{100, 0, 140, 40});
    list.Merge();
    // The bound (5,10,21,30) first widens to (4,10,24,30). The first rectangle is cut to it, and
    // the second, which starts at 100, goes.
    EXPECT_TRUE(list.RoundedClipTo(JXRect{5, 10, 21, 30}));
    EXPECT_EQ(Text(list.Rects()), "(4,10,24,30)");
    EXPECT_FALSE(list.IsMerged());
    EXPECT_FALSE(list.RoundedClipTo(JXRect{0, 0, 50, 50}));
}

// An independent pixel-set oracle on a small field.
constexpr int kField = 72;
using Pixels = std::vector<bool>;

void Paint(Pixels& pixels, const JXRect& r) {
    // Clipped to the field: right edges reach 83, or 84 once widened, and an x past 71 would write
    // into the next row.
    for (int y = std::max(0, r.top); y < std::min(kField, r.bottom); ++y) {
        for (int x = std::max(0, r.left); x < std::min(kField, r.right); ++x)
            pixels[y * kField + x] = true;
    }
}

bool Contains(const JXRect& outer, const JXRect& inner) {
    return outer.left <= inner.left && outer.right >= inner.right && outer.top <= inner.top &&
           outer.bottom >= inner.bottom;
}

TEST(DamageListTest, MergedListsAgreeWithAPixelOracle) {
    std::mt19937 random(4711);
    for (int round = 0; round < 400; ++round) {
        const float k = round % 3 == 0 ? 0.0f : round % 3 == 1 ? 100.0f : 10000.0f;
        MergeCost cost(k);
        XRDDamageList list;
        Pixels added(kField * kField, false);
        Pixels widened(kField * kField, false);
        // Two to 31 rectangles, so the longer rounds can also set off the merge inside Add before
        // the one called below.
        const int count = 2 + static_cast<int>(random() % 30);
        for (int n = 0; n < count; ++n) {
            const int left = static_cast<int>(random() % 60);
            const int top = static_cast<int>(random() % 60);
            const JXRect r{left, top, left + 1 + static_cast<int>(random() % 24),
                           top + 1 + static_cast<int>(random() % 24)};
            list.Add(r);
            Paint(added, r);
            Paint(widened, JXRect{r.left & ~3, r.top, (r.right + 3) & ~3, r.bottom});
        }
        list.Merge();
        ASSERT_TRUE(list.IsMerged());
        Pixels covered(kField * kField, false);
        for (const JXRect& r : list.Rects())
            Paint(covered, r);
        for (int p = 0; p < kField * kField; ++p) {
            // At any cost no added pixel may be lost. At cost 0 the cover must also equal the
            // widened pixels exactly, while a higher cost may join rectangles and cover more.
            ASSERT_TRUE(!added[p] || covered[p]) << "round " << round << " pixel " << p;
            if (k == 0.0f) {
                ASSERT_EQ(covered[p], widened[p]) << "round " << round << " pixel " << p;
            }
        }
        const std::vector<JXRect>& rects = list.Rects();
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // One kind of overlap is allowed, an earlier rectangle lying inside a later one:
                // the merge keeps a container beside what it contains, as in the fixed cases.
                if (RectsOverlap(rects[i], rects[j])) {
                    EXPECT_TRUE(Contains(rects[j], rects[i]))
                        << "round " << round << ": " << Text({rects[i]}) << " and " << Text({rects[j]});
                }
            }
        }
    }
}

TEST(DamageListTest, AThousandRectanglesMerge) {
    // Checks only that the adds and merges finish with a merged list that is not empty. The
    // generator runs on, so the two costs see different rectangles.
    std::mt19937 random(99);
    for (float k : {0.0f, 10000.0f}) {
        MergeCost cost(k);
        XRDDamageList list;
        for (int n = 0; n < 1024; ++n) {
            const int left = static_cast<int>(random() % 760);
            const int top = static_cast<int>(random() % 560);
            list.Add(JXRect{left, top, left + 4 + static_cast<int>(random() % 40),
                            top + 4 + static_cast<int>(random() % 40)});
        }
        list.Merge();
        EXPECT_TRUE(list.IsMerged());
        EXPECT_FALSE(list.IsEmpty());
    }
}

TEST(DamageListTest, TheRingKeepsItsListsByAge) {
    XRDDamageRing ring;
    for (int n = 1; n <= 3; ++n)
        ring.Push(XRDDamageList(JXRect{n * 8, 0, n * 8 + 4, 4}));
    EXPECT_TRUE(ring.IsFull());
    // Age 2 is the oldest of the three. Ages 0 and 1 both give the list before the newest, which
    // has its own accessor.
    EXPECT_EQ(Text(DamageListByAge(ring, 2).Rects()), "(8,0,12,4)");   // the first pushed
    EXPECT_EQ(Text(DamageListByAge(ring, 1).Rects()), "(16,0,20,4)");  // the previous frame's
    EXPECT_EQ(Text(DamageListByAge(ring, 0).Rects()), "(16,0,20,4)");
    EXPECT_EQ(Text(NewestDamageList(ring).Rects()), "(24,0,28,4)");
    // A fourth push drops the oldest, (8,0,12,4), and the remaining lists grow one step older.
    ring.Push(XRDDamageList());
    EXPECT_EQ(Text(DamageListByAge(ring, 2).Rects()), "(16,0,20,4)");
    EXPECT_TRUE(NewestDamageList(ring).IsEmpty());
    // Pushing the slot's own list leaves it as it is.
    ring.Push(NewestDamageList(ring));
    // The repeated push still takes a step: (16,0,20,4) falls out and the list pushed third is now
    // the oldest.
    EXPECT_EQ(Text(DamageListByAge(ring, 2).Rects()), "(24,0,28,4)");

    CQTSizedQueue<int, 3> stepped;
    stepped.GetByAge(0) = 10;
    stepped.GetByAge(1) = 11;
    stepped.GetByAge(2) = 12;
    // Turns the ages round without dropping a value: the oldest becomes age 0 and the others grow
    // by one.
    stepped.StepBack();
    EXPECT_EQ(stepped.GetByAge(0), 12);
    EXPECT_EQ(stepped.GetByAge(1), 10);
    EXPECT_EQ(stepped.GetByAge(2), 11);
}

}  // namespace

namespace {

TEST(DamageListTest, AssignRectsCopiesTheRectanglesAndLeavesTheFlags) {
    MergeCost cost(0.0f);
    XRDDamageList from;
    from.Add(JXRect{0, 0, 8, 8});
    from.Add(JXRect{4, 4, 16, 12});
    XRDDamageList into;
    into.Add(JXRect{100, 100, 104, 104});
    into.Merge();
    const int32_t adds = into.GetAddsSinceMerge();
    // The target was merged before and stays marked so although the copied rectangles overlap:
    // flag and count belong to the list, not to the rectangles.
    into.AssignRects(from);
    EXPECT_EQ(Text(into.Rects()), Text(from.Rects()));
    EXPECT_TRUE(into.IsMerged());
    EXPECT_EQ(into.GetAddsSinceMerge(), adds);
    // The copies merge like rectangles of its own.
    XRDDamageList fresh;
    fresh.AssignRects(from);
    fresh.Merge();
    from.Merge();
    EXPECT_EQ(Text(fresh.Rects()), Text(from.Rects()));
    // Assigning a list to itself must not empty it.
    into.AssignRects(into);
    EXPECT_EQ(into.Rects().size(), 2u);
}

class CountedUnknown : public cIJXUnknown {
public:
    bool QueryInterface(uint32_t, void**) override { return false; }
    uint32_t AddRef() override { return ++count; }
    uint32_t Release() override { return --count; }
    uint32_t count = 1;
};

TEST(DamageListTest, TheInterfaceHolderReleasesWhatItHolds) {
    CountedUnknown object;
    {
        // The holder takes over the reference counted at the start. It adds no net reference of
        // its own, and leaving the block brings the count from 1 to 0.
        InterfaceHolder holder(&object);
        EXPECT_EQ(holder.Get(), &object);
    }
    EXPECT_EQ(object.count, 0u);
    { InterfaceHolder empty; }
}

}  // namespace

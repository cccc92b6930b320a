// Inputs that would divide by zero, loop for ever or read past the end of a list: each row sets one up
// on a bar graph (a graph with series and every axis setting), draws it, and checks the safe outcome.
// A row that hangs or reads out of bounds fails under the sanitizers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "framework/gfx/controls/graphs/JXGraphAxisNumbers.h"
#include "framework/gfx/controls/graphs/cJXBarGraph.h"
#include "framework/gfx/controls/graphs/tests/GraphTestSupport.h"

namespace {

// Feeds one table of awkward settings through a full draw. Each row gets a graph of its own, so no
// setting leaks into the next. Its first function runs before the draw, which is when ranges and
// layout are worked out, and its second reads what the draw settled on. Where the second is null,
// finishing the draw is itself the result.
TEST_F(GraphTest, DegenerateInputsDrawSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct Row {
        const char* what;
        std::function<void(cJXBarGraph&)> setUp;
        std::function<void(cJXBarGraph&)> check;
    } rows[] = {
        {"a caller's maximum equal to the minimum is widened",
         [](cJXBarGraph& g) {
             g.SetAxisMin(1, 5.0f);
             g.SetAxisMax(1, 5.0f);
         },
         [](cJXBarGraph& g) {
             EXPECT_EQ(g.GetAxisMin(1), 5.0f);
             // An empty range grows upward by about a ninth of the value: 5 + 5 × 0.1111 gives
             // roughly 5.556. The minimum stays where the caller put it.
             EXPECT_EQ(g.GetAxisMax(1), 5.0f + 5.0f * (kJXGraphRangeMargin - 1.0f));
         }},
        {"a caller's empty range at zero becomes 0 to 1",
         [](cJXBarGraph& g) {
             // A share of zero is still zero, so widening in proportion cannot help here and a
             // fixed width of 1 is used.
             g.SetAxisMin(0, 0.0f);
             g.SetAxisMax(0, 0.0f);
         },
         [](cJXBarGraph& g) { EXPECT_EQ(g.GetAxisMax(0), 1.0f); }},
        {"an empty range at the largest float",
         [](cJXBarGraph& g) {
             // Neighbouring floats of this size are about 2e31 apart, so adding a small fixed
             // amount would be lost and leave the range empty. Only the order of the two ends is
             // checked.
             g.SetAxisMin(1, -FLT_MAX);
             g.SetAxisMax(1, -FLT_MAX);
         },
         [](cJXBarGraph& g) { EXPECT_GT(g.GetAxisMax(1), g.GetAxisMin(1)); }},
        {"a major tick count of 0 changes nothing",
         [](cJXBarGraph& g) {
             g.SetAxisMin(1, 0.0f);
             g.SetAxisMax(1, 10.0f);
             // Set first, so that a division by the count of 0 would show as a changed step. Both
             // the snapping and the plain path are tried.
             g.SetMajorStep(1, 2.0f);
             g.SetMajorTickCount(1, 0, true);
             g.SetMajorTickCount(1, 0, false);
         },
         [](cJXBarGraph& g) { EXPECT_EQ(g.GetMajorStep(1), 2.0f); }},
        {"a minor tick count of 0 changes nothing",
         [](cJXBarGraph& g) {
             g.SetMinorStep(1, 0.5f);
             g.SetMinorTickCount(1, 0, true);
         },
         [](cJXBarGraph& g) { EXPECT_EQ(g.GetMinorStep(1), 0.5f); }},
        {"a major step of 0", [](cJXBarGraph& g) { g.SetMajorStep(1, 0.0f); }, nullptr},
        {"a negative major step", [](cJXBarGraph& g) { g.SetMajorStep(1, -3.0f); }, nullptr},
        {"a NaN major step", [nan](cJXBarGraph& g) { g.SetMajorStep(1, nan); }, nullptr},
        {"a tiny major step",
         [](cJXBarGraph& g) {
             // Ticks and grid are switched on for axis 0 as well, so that both axes must cope with
             // the step whatever a bar graph's defaults are.
             g.SetMajorStep(1, 1e-30f);
             g.SetMajorStep(0, 1e-30f);
             g.SetTicksOn(0, true);
             g.SetMajorGridOn(0, true);
         },
         nullptr},
        {"a tiny minor step",
         [](cJXBarGraph& g) {
             g.SetMinorTicksOn(1, 1);
             g.SetMinorGridOn(1, 1);
             // In single precision this step never adds up to a major step, so drawing ends only
             // if the number of minor ticks is bounded.
             g.SetMinorStep(1, 1e-30f);
         },
         nullptr},
        {"a NaN range", [nan](cJXBarGraph& g) { g.SetAxisMax(1, nan); }, nullptr},
        {"an inverted range",
         [](cJXBarGraph& g) {
             g.SetAxisMin(1, 10.0f);
             g.SetAxisMax(1, -10.0f);
         },
         nullptr},
        {"a range too narrow for nine digits keeps nine",
         [](cJXBarGraph& g) {
             g.SetAxisMin(1, 0.0f);
             // One minus the logarithm of 1e-12 is 13, which is above the nine digits a label may
             // have.
             g.SetAxisMax(1, 1e-12f);
         },
         [](cJXBarGraph& g) { EXPECT_EQ(g.GetLabelPrecision(1), kJXGraphMaxLabelPrecision); }},
        {"an axis other than 0 or 1 changes nothing",
         [](cJXBarGraph& g) {
             // An unchecked index would reach outside the per-axis settings. The setters ignore
             // it, and the font setter answers null.
             g.SetAxisMin(2, 1.0f);
             g.SetAxisMax(-1, 1.0f);
             g.SetMajorTickCount(7, 3, true);
             g.SetAxisTitleRect(2, JXRect{0, 0, 1, 1});
             EXPECT_EQ(g.SetLabelFont(2, 12, 0, 0), nullptr);
         },
         nullptr},
        {"more than 8 series are held to 8", [](cJXBarGraph& g) { g.SetSeriesCount(12); },
         [](cJXBarGraph& g) {
             EXPECT_EQ(g.GetSeriesCount(), kJXGraphMaxSeries);
             // The list of styles follows the limited count, not the 12 asked for.
             EXPECT_EQ(g.GetStyles().size(), static_cast<size_t>(kJXGraphMaxSeries));
         }},
        {"a negative series count gives none", [](cJXBarGraph& g) { g.SetSeriesCount(-3); },
         [](cJXBarGraph& g) { EXPECT_EQ(g.GetSeriesCount(), 0); }},
        {"series shorter than series 0 have no bars past their end",
         [](cJXBarGraph& g) {
             // Series 0 gets four values, series 1 gets one and series 2 none, so the lists differ
             // in length.
             g.SetSeriesCount(3);
             const float four[] = {1, 2, 3, 4};
             const float one[] = {5};
             g.SetSeriesValues(four, 4, 0);
             g.SetSeriesValues(one, 1, 1);
         },
         [](cJXBarGraph& g) {
             // Series are stacked: the first bar adds up to 1 + 5 = 6, more than the single value
             // 4 at the other end.
             EXPECT_EQ(g.GetDataMax(), 6.0f);
             JXRect bar{};
             // Index 3 is past the end of series 1, and index 9 below is past the end of every
             // series. Both must give a rectangle of no height rather than read beyond the values.
             g.GetBarRect(3, 1, &bar);
             EXPECT_EQ(bar.top, bar.bottom);
             g.GetBarRect(9, 2, &bar);
             EXPECT_EQ(bar.top, bar.bottom);
         }},
        {"series whose styles were taken out draw with new styles",
         [](cJXBarGraph& g) {
             g.SetSeriesCount(2);
             const float values[] = {1, 2};
             g.SetSeriesValues(values, 2, 1);
             g.SetSeriesValues(values, 2, 0);
             // Three removals for two series, so the last one meets an empty list. The check then
             // shows that drawing does not put styles back into it.
             g.RemoveSeriesStyle(-1);
             g.RemoveSeriesStyle(-1);
             g.RemoveSeriesStyle(-1);
         },
         [](cJXBarGraph& g) { EXPECT_TRUE(g.GetStyles().empty()); }},
        {"the hit record's first word is zero",
         [](cJXBarGraph& g) {
             g.SetSeriesCount(1);
             const float values[] = {50};
             g.SetSeriesValues(values, 1, 0);
         },
         [](cJXBarGraph& g) {
             g.AllocScratch(12);
             // A new block is already zero, so it is filled with another value first. A zero read
             // afterwards must then come from the hit test.
             std::memset(g.GetScratch(), 0xA3, 12);
             int32_t code = 0;
             // One pixel above the axis origin, at the middle of the bar, is inside the bar for a
             // positive value.
             ASSERT_TRUE(g.HitTest(JXPoint{g.GetBarCentre(0, 0), g.GetAxisOrigin(1) - 1}, &code));
             int32_t first = -1;
             // The block is fetched again after the hit test and copied bytewise, which needs no
             // assumption about its alignment or type.
             std::memcpy(&first, g.GetScratch(), sizeof first);
             EXPECT_EQ(first, 0);
         }},
        {"a plot of no width or height",
         [](cJXBarGraph& g) {
             // With no pixels on either axis, any scale that divides by the plot's size would
             // divide by zero.
             g.SetPlotRect(JXRect{50, 50, 50, 50});
             g.SetSeriesCount(1);
             const float values[] = {3, -4};
             g.SetSeriesValues(values, 2, 0);
         },
         nullptr},
        {"a y title rectangle far outside the buffer",
         [](cJXBarGraph& g) {
             g.SetAxisTitle(1, cQLString("Far away"));
             // The rectangle itself is an ordinary 5 by 5, but it sits at the limits of the
             // integer range, where adding an offset to an edge can overflow.
             g.SetAxisTitleRect(1, JXRect{INT32_MAX - 5, INT32_MIN + 5, INT32_MAX, INT32_MIN + 10});
         },
         nullptr},
    };
    for (const Row& row : rows) {
        // Names the row in every failure below, including one raised inside a set-up function.
        SCOPED_TRACE(row.what);
        cJXBarGraph graph;
        row.setUp(graph);
        Draw(graph);
        // A null entry becomes an empty std::function, and calling that throws.
        if (row.check)
            row.check(graph);
    }
}

}  // namespace

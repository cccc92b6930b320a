// The line, bar and scatter graphs: their data ranges, where categories, bars and points go, what
// each draws, the series and style lists with their −1 rules, and the bar graph's hit test.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/controls/graphs/cJXBarGraph.h"
#include "framework/gfx/controls/graphs/cJXLineGraph.h"
#include "framework/gfx/controls/graphs/cJXScatterGraph.h"
#include "framework/gfx/controls/graphs/tests/GraphTestSupport.h"

namespace {

constexpr JXRect kPlot{10, 10, 410, 210};

bool SameRect(const JXRect& a, const JXRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// ---- line graph

TEST_F(GraphTest, ALineGraphWithoutDataShowsZeroToOneWithOneDigit) {
    cJXLineGraph graph;
    Draw(graph);
    for (int32_t axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(graph.GetAxisMin(axis), 0.0f);
        EXPECT_EQ(graph.GetAxisMax(axis), 1.0f);
        // The range of 0 to 1 is cut into eight major steps, each halved by a minor one. These
        // fractions are exact in binary, so comparing for equality works.
        EXPECT_EQ(graph.GetMajorStep(axis), 0.125f);
        EXPECT_EQ(graph.GetMinorStep(axis), 0.0625f);
        EXPECT_FALSE(graph.GetMinorTicksOn(axis));
    }
    EXPECT_EQ(graph.GetLabelPrecision(1), 1);
    // Axis 0 carries the categories and shows neither ticks nor labels, while axis 1 carries the
    // values and shows both.
    EXPECT_FALSE(graph.GetTicksOn(0));
    EXPECT_TRUE(graph.GetTicksOn(1));
    EXPECT_FALSE(graph.GetLabelsOn(0));
    EXPECT_TRUE(graph.GetLabelsOn(1));
}

TEST_F(GraphTest, LineCategoriesSpreadFromEdgeToEdge) {
    cJXLineGraph graph;
    graph.SetPlotRect(kPlot);
    // Even without a series the edges stand for categories 0 and 1, which avoids dividing by zero
    // gaps.
    EXPECT_EQ(graph.CategoryToPixel(0), 10);
    EXPECT_EQ(graph.CategoryToPixel(1), 410);
    graph.SetSeriesCount(3);
    const float values[] = {1, 2, 3, 4, 5};
    for (int32_t s = 0; s < 3; ++s)
        graph.SetSeriesValues(values, 5, s);
    // Five categories leave four gaps of 100 pixels, so they lie at 10, 110, 210, 310 and 410.
    for (int32_t j = 0; j < 5; ++j)
        EXPECT_EQ(graph.CategoryToPixel(j), 10 + j * 400 / 4) << j;
    // One value: n is raised to 2, so category 0 lies on the left edge and category 1 on the right.
    graph.RemoveAllSeries();
    graph.InsertSeries(-1);
    graph.InsertValue(0.5f, -1, -1);
    EXPECT_EQ(graph.CategoryToPixel(0), 10);
    EXPECT_EQ(graph.CategoryToPixel(1), 410);
    // Orientation 1 turns the category axis upright with category 0 at the bottom. Axis 0 now
    // shows the values, so the ticks and the major grid move to it.
    graph.SetOrientation(1);
    EXPECT_EQ(graph.CategoryToPixel(0), 210);
    EXPECT_EQ(graph.CategoryToPixel(1), 10);
    EXPECT_TRUE(graph.GetTicksOn(0));
    EXPECT_TRUE(graph.GetMajorGridOn(0));
    EXPECT_FALSE(graph.GetTicksOn(1));
    EXPECT_FALSE(graph.GetMajorGridOn(1));
}

TEST_F(GraphTest, LineSegmentsJoinNeighbouringValuesInTheSeriesColour) {
    cJXLineGraph graph;
    graph.SetPlotRect(kPlot);
    // A range of 0 to 100 over the 200 pixels of height gives two pixels a unit.
    graph.SetAxisMin(1, 0.0f);
    graph.SetAxisMax(1, 100.0f);
    graph.SetTicksOn(1, false);
    graph.SetSeriesCount(2);
    const float flat[] = {50, 50, 50};
    const float rising[] = {0, 50, 100};
    graph.SetSeriesValues(flat, 3, 0);
    graph.SetSeriesValues(rising, 3, 1);
    graph.SetSeriesColor(0x1111, 0);
    graph.SetSeriesColor(0x2222, 1);
    auto buffer = Draw(graph);
    // Value 50 lies at y = 210 − 100; the rising line crosses it at the middle category, drawn later.
    EXPECT_EQ(Pixel(*buffer, 100, 110), 0x1111);
    EXPECT_EQ(Pixel(*buffer, 210, 110), 0x2222);
    // Halfway along its first segment, from (10, 210) to (210, 110), the rising line passes
    // through (110, 160).
    EXPECT_EQ(Pixel(*buffer, 110, 160), 0x2222);
    // The line goes off for every series. The pixel at x = 100 lies between the categories at 10
    // and 210, where only a line would reach it, so it stays white.
    graph.SetSeriesMarkersAndLine(true, false, -1);
    buffer = Draw(graph);
    EXPECT_EQ(Pixel(*buffer, 100, 110), kWhite);
}

TEST_F(GraphTest, LineDataRangeCoversEverySeries) {
    cJXLineGraph graph;
    // Without values the search returns its starting limits, so the maximum is below the minimum.
    // Code that uses the range has to expect that.
    EXPECT_EQ(graph.GetDataMax(), -FLT_MAX);
    EXPECT_EQ(graph.GetDataMin(), FLT_MAX);
    graph.SetSeriesCount(2);
    const float a[] = {3, -7, 12};
    const float b[] = {40, 0};
    graph.SetSeriesValues(a, 3, 0);
    graph.AppendValues(b, 2, 1);
    EXPECT_EQ(graph.GetDataMax(), 40.0f);
    EXPECT_EQ(graph.GetDataMin(), -7.0f);
    // The 40 belongs to series 1, so the argument 0 does not restrict the search to series 0.
    EXPECT_EQ(graph.GetDataMax(0), 40.0f);
}

TEST_F(GraphTest, SeriesAndStyleListsFollowTheMinusOneRules) {
    cJXLineGraph graph;
    graph.InsertSeries(-1);
    graph.InsertValue(1.0f, -1, -1);
    // InsertValue takes series before position: −1 names the only series, and position 0 puts the
    // 0 in front of the 1.
    graph.InsertValue(0.0f, -1, 0);
    graph.InsertValue(9.0f, -1, 5);  // beyond the end: ignored
    EXPECT_EQ(graph.GetSeries(0), (std::vector<float>{0.0f, 1.0f}));
    // SetValue takes position before series: −1 appends the 4 to {0, 1}, then the 5 overwrites the
    // 0 at position 0.
    graph.SetValue(4.0f, -1, 0);
    graph.SetValue(5.0f, 0, 0);
    graph.SetValue(6.0f, 0, -1);  // the series must be a real index
    graph.SetValue(6.0f, 7, 0);   // beyond the end: ignored
    EXPECT_EQ(graph.GetSeries(0), (std::vector<float>{5.0f, 1.0f, 4.0f}));
    // Position 1 holds the 1, which goes. Position 3 is past the two values left and changes
    // nothing.
    graph.RemoveValue(1, -1);
    graph.RemoveValue(3, -1);
    EXPECT_EQ(graph.GetSeries(0), (std::vector<float>{5.0f, 4.0f}));
    // The empty series goes in front, so {5, 4} becomes series 1.
    graph.InsertSeries(0);
    EXPECT_EQ(graph.GetSeriesCount(), 2);
    EXPECT_TRUE(graph.GetSeries(0).empty());
    graph.InsertValue(2.0f, -1, -1);  // with two series −1 names none
    EXPECT_TRUE(graph.GetSeries(0).empty());
    graph.SetSeriesMarker('x', -1);
    graph.SetSeriesColor(0x1234, 1);
    // Only styles 0 and 1 exist, so index 2 is ignored.
    graph.SetSeriesColor(0x4321, 2);
    EXPECT_EQ(graph.GetStyles()[0].marker, 'x');
    EXPECT_EQ(graph.GetStyles()[1].lineColor, 0x1234);
    graph.RemoveSeries(-1);
    EXPECT_EQ(graph.GetSeriesCount(), 1);
    graph.RemoveAllSeries();
    EXPECT_EQ(graph.GetSeriesCount(), 0);
    // With the list already empty, −1 has no last entry to name and the call must do nothing.
    graph.RemoveSeries(-1);
    graph.SetSeriesCount(3);
    for (const JXLineGraphStyle& style : graph.GetStyles()) {
        EXPECT_TRUE(style.markersOn);
        EXPECT_EQ(style.marker, 'A');
        EXPECT_EQ(style.markerSize, 12);
        EXPECT_EQ(style.lineThickness, 1);
    }
    JXLineGraphStyle thick;
    thick.lineThickness = 3;
    graph.InsertSeriesStyle(thick, 0);
    // A style inserted on its own leaves the series alone: there are now four styles for three
    // series.
    EXPECT_EQ(graph.GetStyles().size(), 4u);
    EXPECT_EQ(graph.GetStyles()[0].lineThickness, 3);
    // −1 takes the last style, not the thick one at the front, and 9 is out of range, so three
    // remain.
    graph.RemoveSeriesStyle(-1);
    graph.RemoveSeriesStyle(9);
    EXPECT_EQ(graph.GetStyles().size(), 3u);
    graph.InsertCategoryLabel(cQLString("Mon"), -1);
    graph.InsertCategoryLabel(cQLString("Sun"), 0);
    EXPECT_EQ(graph.GetCategoryLabels().front(), cQLString("Sun"));
    // The labels follow the same rule: of {Sun, Mon} the last one goes.
    graph.RemoveCategoryLabel(-1);
    EXPECT_EQ(graph.GetCategoryLabels().size(), 1u);
}

// ---- bar graph

class BarGraphTest : public GraphTest {
protected:
    // The value axis runs from −20 to 80 over 200 pixels, two pixels a unit, which puts zero at y
    // = 210 − 40 = 170. The pixel rows in the tests with upright bars rest on this.
    void SetUp() override {
        GraphTest::SetUp();
        graph.SetPlotRect(kPlot);
        graph.SetAxisMin(1, -20.0f);
        graph.SetAxisMax(1, 80.0f);
    }
    // The vector ends with this call, so the tests rely on the graph keeping its own copy of the
    // values.
    void Values(int32_t series, std::vector<float> values) {
        graph.SetSeriesValues(values.data(), static_cast<int32_t>(values.size()), series);
    }
    cJXBarGraph graph;
};

TEST_F(BarGraphTest, StackedBarsTakeThreeQuartersOfThePlot) {
    graph.SetSeriesCount(1);
    Values(0, {1, 2, 3, 4});
    Draw(graph);
    // Three quarters of 400 pixels, shared by four bars, is 75 each. The other 100 pixels make
    // five gaps of 20, one before each bar and one after the last.
    EXPECT_EQ(graph.GetBarWidth(), 75);
    EXPECT_EQ(graph.GetBarGap(), 20);
    // Each start lies one bar and one gap, 95 pixels, after the one before. The centre is 37
    // pixels in because half of 75 is rounded down.
    const int32_t starts[] = {20, 115, 210, 305};
    for (int32_t c = 0; c < 4; ++c) {
        EXPECT_EQ(graph.GetBarStart(c, 0) - kPlot.left, starts[c]);
        EXPECT_EQ(graph.GetBarEnd(c, 0) - kPlot.left, starts[c] + 75);
        EXPECT_EQ(graph.GetBarCentre(c, 0) - kPlot.left, starts[c] + 37);
    }
}

TEST_F(GraphTest, TheFirstDrawLaysTheBarsOutOnThePlotItWorksOut) {
    cJXBarGraph graph;
    graph.SetSeriesCount(1);
    const float values[] = {1, 2, 3, 4};
    graph.SetSeriesValues(values, 4, 0);
    // No plot rectangle was set, so this draw must find the plot before it measures the bars; in
    // the other order they would be sized from a rectangle not yet worked out.
    Draw(graph);
    // The plot is worked out by this draw (26 to 384): 358 × 3 / 4 / 4 = 67 and (358 − 268) / 5 = 18.
    EXPECT_EQ(graph.GetPlotRect().right - graph.GetPlotRect().left, 358);
    EXPECT_EQ(graph.GetBarWidth(), 67);
    EXPECT_EQ(graph.GetBarGap(), 18);
}

TEST_F(BarGraphTest, SideBySideBarsShareTheirCategorysSlot) {
    graph.SetBarLayout(kJXBarsSideBySide);
    graph.SetSeriesCount(3);
    for (int32_t s = 0; s < 3; ++s)
        Values(s, {1, 2, 3, 4});
    Draw(graph);
    // The 75 pixels of a category are split among three series, while the gap between categories
    // stays 20. Category 1 therefore starts at 115, and its bars follow every 25 pixels.
    EXPECT_EQ(graph.GetBarWidth(), 25);
    EXPECT_EQ(graph.GetBarGap(), 20);
    EXPECT_EQ(graph.GetBarStart(1, 0) - kPlot.left, 115);
    EXPECT_EQ(graph.GetBarStart(1, 1) - kPlot.left, 140);
    EXPECT_EQ(graph.GetBarStart(1, 2) - kPlot.left, 165);
}

TEST_F(BarGraphTest, StackedValuesStandOnEachOtherAndNegativeOnesHangBelow) {
    graph.SetSeriesCount(3);
    Values(0, {10});
    Values(1, {-5});
    Values(2, {20});
    graph.SetSeriesFillColor(0x1111, 0);
    graph.SetSeriesFillColor(0x2222, 1);
    graph.SetSeriesFillColor(0x3333, 2);
    auto buffer = Draw(graph);
    // Half a unit per pixel: the origin lies 160 pixels below the top.
    EXPECT_EQ(graph.GetAxisOrigin(1), 170);
    const int32_t left = graph.GetBarStart(0, 0);
    const int32_t right = graph.GetBarEnd(0, 0);
    // At two pixels a unit, the 10 stands on the origin from 170 up to 150, and the 20 stands on
    // it from 150 up to 110. The −5 hangs from the origin down to 180 and does not lower the bars
    // above.
    const struct Case {
        int32_t series;
        JXRect bar;
        uint16_t fill;
    } cases[] = {
        {0, {left, 150, right, 170}, 0x1111},
        {1, {left, 170, right, 180}, 0x2222},
        {2, {left, 110, right, 150}, 0x3333},
    };
    for (const Case& c : cases) {
        JXRect bar{};
        graph.GetBarRect(0, c.series, &bar);
        EXPECT_TRUE(SameRect(bar, c.bar))
            << c.series << ": " << bar.left << "," << bar.top << "," << bar.right << "," << bar.bottom;
        EXPECT_EQ(Pixel(*buffer, left + 10, c.bar.top + 5), c.fill) << c.series;
        // The leftmost column of the bar is its black outline, so the fill is looked for ten
        // pixels further in.
        EXPECT_EQ(Pixel(*buffer, left, c.bar.top + 5), kBlack) << c.series;
    }
    // The range follows the stacks, not single values: 10 + 20 = 30 upwards, with the −5 counted
    // separately.
    EXPECT_EQ(graph.GetDataMax(), 30.0f);
    EXPECT_EQ(graph.GetDataMin(), -5.0f);
}

TEST_F(BarGraphTest, AValueOfZeroLeavesItsSlotEmptyInBothLayouts) {
    for (int32_t layout : {kJXBarsStacked, kJXBarsSideBySide}) {
        graph.SetBarLayout(layout);
        graph.SetSeriesCount(1);
        Values(0, {0, 10});
        graph.SetSeriesFillColor(0x1111, 0);
        auto buffer = Draw(graph);
        const int32_t middle = graph.GetBarCentre(0, 0);
        // Row 165 is five pixels above the zero line and inside the bar of 10, which covers 150 to
        // 170. The slot for 0 must stay white there.
        EXPECT_EQ(Pixel(*buffer, middle, 165), kWhite) << layout;
        EXPECT_EQ(Pixel(*buffer, graph.GetBarCentre(1, 0), 165), 0x1111) << layout;
        int32_t code = 0;
        EXPECT_FALSE(graph.HitTest(JXPoint{middle, 170}, &code)) << layout;
    }
}

TEST_F(BarGraphTest, AStackedGraphWithoutSeriesShowsZeroToAHundredAndAFraction) {
    // A graph of its own is needed because the fixture's graph has a fixed range, which would hide
    // the default.
    cJXBarGraph empty;
    Draw(empty);
    EXPECT_EQ(empty.GetAxisMin(1), 0.0f);
    // This is 100 enlarged by the same margin that turns 5 into 5.5555558 in the scatter test.
    EXPECT_EQ(empty.GetAxisMax(1), 111.111115f);
    JXRect bar{};
    // Without a series the answer is a square of 16 pixels in the lower left corner of the plot.
    empty.GetBarRect(0, 0, &bar);
    const JXRect plot = empty.GetPlotRect();
    EXPECT_TRUE(SameRect(bar, JXRect{plot.left, plot.bottom - 16, plot.left + 16, plot.bottom}));
    EXPECT_EQ(empty.GetBarStart(0, 0), empty.GetBarGap());
    cJXBarGraph sideBySide;
    sideBySide.SetBarLayout(kJXBarsSideBySide);
    Draw(sideBySide);
    // The default of 100 belongs to the stacked layout; side by side, an empty graph ends at 1 as
    // the line graph does.
    EXPECT_EQ(sideBySide.GetAxisMax(1), 1.0f);
}

TEST_F(BarGraphTest, HitTestAnswersTheBarUnderThePointInTheScratchRecord) {
    graph.SetSeriesCount(3);
    Values(0, {10, 5});
    Values(1, {-5, 5});
    Values(2, {20, 5});
    Draw(graph);
    const int32_t left = graph.GetBarStart(0, 0);
    // In category 0, series 2 covers rows 110 to 150, series 0 goes on to 170 and series 1 to 180.
    // A shared edge belongs to the lower bar, so row 150 hits series 0. The two misses lie one
    // pixel left of the bar and ten above the stack.
    const struct Case {
        JXPoint point;
        bool hit;
        int32_t series;
        int32_t category;
    } cases[] = {
        {{left + 5, 120}, true, 2, 0},  {{left, 150}, true, 0, 0},
        {{left + 5, 175}, true, 1, 0},  {{graph.GetBarStart(1, 0) + 1, 168}, true, 0, 1},
        {{left - 1, 120}, false, 0, 0}, {{left + 5, 100}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t code = 0;
        // Scratch memory of another size is set up first, so a size of 12 afterwards shows that
        // the hit stored its own record.
        graph.AllocScratch(4);
        EXPECT_EQ(graph.HitTest(c.point, &code), c.hit) << c.point.x << "," << c.point.y;
        if (!c.hit)
            continue;
        EXPECT_EQ(code, kJXGraphHitBar);
        // This has to stop the test on failure, since the copy below reads all 12 bytes.
        ASSERT_EQ(graph.GetScratchSize(), 12u);
        int32_t record[3];
        std::memcpy(record, graph.GetScratch(), sizeof record);
        EXPECT_EQ(record[0], 0);
        EXPECT_EQ(record[1], c.series);
        EXPECT_EQ(record[2], c.category);
    }
}

TEST_F(BarGraphTest, APictureFillPapersTheBarAndTheGraphDeletesTheOneItReplaces) {
    graph.SetSeriesCount(1);
    Values(0, {10});
    auto picture = Make(3, 3);
    picture->FillAllUnclipped(0x0707);
    // release() gives the picture to the graph, which deletes it; keeping it in the unique pointer
    // would delete it twice.
    graph.SetSeriesPicture(picture.release(), 0);
    // There is no series 5, so this must leave the picture of series 0 in place.
    graph.SetSeriesPicture(nullptr, 5);
    auto buffer = Draw(graph);
    // The left edge itself shows the picture, where a bar with a plain fill has its black outline.
    EXPECT_EQ(Pixel(*buffer, graph.GetBarStart(0, 0), 160), 0x0707);
    auto second = Make(3, 3);
    graph.SetSeriesPicture(second.release(), 0);  // the first is deleted; the sanitizer's leak check tells
}

TEST_F(BarGraphTest, HorizontalBarsRunFromTheValueOriginAlongX) {
    graph.SetOrientation(1);
    // The values now run along x: 100 units over 400 pixels is four pixels a unit, so zero lies 80
    // pixels from the left edge and the bars are 40 and 160 long.
    graph.SetAxisMin(0, -20.0f);
    graph.SetAxisMax(0, 80.0f);
    graph.SetSeriesCount(1);
    Values(0, {10, 40});
    Draw(graph);
    EXPECT_TRUE(graph.GetTicksOn(0));
    EXPECT_FALSE(graph.GetTicksOn(1));
    // 200 pixels of height: bars 75 high with gaps of 16; category 0 sits at the bottom.
    EXPECT_EQ(graph.GetBarWidth(), 75);
    // The two bars take 150 of the 200 pixels, and the remaining 50 over three gaps is 16, rounded
    // down.
    EXPECT_EQ(graph.GetBarGap(), 16);
    const int32_t origin = graph.GetAxisOrigin(0);
    EXPECT_EQ(origin, 10 + 80);
    JXRect bar{};
    graph.GetBarRect(0, 0, &bar);
    EXPECT_TRUE(SameRect(bar, JXRect{origin, 210 - 16 - 75, origin + 40, 210 - 16}));
    EXPECT_EQ(graph.GetBarStart(0, 0), bar.top);
    // Category 1 lies above category 0, so its bottom edge is a gap, a bar and another gap up from
    // the plot's bottom.
    graph.GetBarRect(1, 0, &bar);
    EXPECT_TRUE(SameRect(bar, JXRect{origin, 210 - 16 - 75 - 16 - 75, origin + 160, 210 - 16 - 75 - 16}));
}

// ---- scatter graph

TEST_F(GraphTest, AScatterGraphSharesOneRangeOverASquarePlot) {
    cJXScatterGraph graph;
    graph.SetSeriesCount(1);
    graph.InsertPointXY(-1.0f, 5.0f, -1, -1);
    graph.InsertPoint(JXGraphPoint{3.0f, 2.0f}, 0, -1);
    Draw(graph, 400, 300);
    for (int32_t axis = 0; axis < 2; ++axis) {
        // The lowest number is the x of −1 and the highest the y of 5. Both axes take both ends,
        // each enlarged by the margin.
        EXPECT_EQ(graph.GetAxisMin(axis), -1.1111112f);
        EXPECT_EQ(graph.GetAxisMax(axis), 5.5555558f);
        EXPECT_TRUE(graph.GetLabelsOn(axis));
        EXPECT_TRUE(graph.GetTicksOn(axis));
    }
    // Without fonts: 16 for the labels of each axis and 6 for the ticks, 4 more; the width is cut to
    // the height.
    const JXRect plot = graph.GetPlotRect();
    EXPECT_EQ(plot.left, 26);
    EXPECT_EQ(plot.top, 36);
    EXPECT_EQ(plot.bottom, 300 - 16 - 6 - 4);
    EXPECT_EQ(plot.right - plot.left, plot.bottom - plot.top);
    EXPECT_TRUE(graph.HasSharedRange());
    EXPECT_EQ(graph.GetDataMax(0), 3.0f);
    EXPECT_EQ(graph.GetDataMin(1), 2.0f);
    // There is no axis 2, so no point is looked at and the starting limit comes back.
    EXPECT_EQ(graph.GetDataMax(2), -FLT_MAX);
}

TEST_F(GraphTest, ScatterPointsFollowTheMinusOneRules) {
    cJXScatterGraph graph;
    graph.InsertSeries(-1);
    const JXGraphPoint points[] = {{1, 2}, {3, 4}};
    graph.SetSeriesPoints(points, 2, -1);
    graph.AppendPoints(points, 1, 0);
    graph.SetPointXY(9, 9, 1, 0);
    graph.SetPoint(JXGraphPoint{8, 8}, -1, -1);  // the series must be a real index
    // The list was (1, 2), (3, 4), (1, 2); the point at position 1 became (9, 9), and removing the
    // first leaves (9, 9), (1, 2).
    graph.RemovePoint(0, -1);
    ASSERT_EQ(graph.GetSeries(0).size(), 2u);
    EXPECT_EQ(graph.GetSeries(0)[0].x, 9.0f);
    EXPECT_EQ(graph.GetSeries(0)[1].x, 1.0f);
    graph.SetSeriesMarker(0x1F7, -1);
    // The style keeps the whole number; it is cut to one byte only when the marker is drawn.
    EXPECT_EQ(graph.GetStyles()[0].marker, 0x1F7);
}

TEST_F(GraphTest, EachDataGraphAnswersTheSharedInterfaceId) {
    auto* line = new cJXLineGraph();
    auto* bar = new cJXBarGraph();
    auto* scatter = new cJXScatterGraph();
    void* found = nullptr;
    line->AddRef();
    ASSERT_TRUE(line->QueryInterface(kIID_cIJXDataGraph, &found));
    // `found` is a void pointer, so it must hold the address of the interface part, which can
    // differ from that of the object.
    EXPECT_EQ(found, static_cast<cIJXLineGraph*>(line));
    ASSERT_TRUE(line->QueryInterface(kIID_cIJXGraph, &found));
    EXPECT_EQ(found, static_cast<cIJXGraph*>(line));
    bar->AddRef();
    ASSERT_TRUE(bar->QueryInterface(kIID_cIJXDataGraph, &found));
    EXPECT_EQ(found, static_cast<cIJXBarGraph*>(bar));
    scatter->AddRef();
    ASSERT_TRUE(scatter->QueryInterface(kIID_cIJXDataGraph, &found));
    EXPECT_EQ(found, static_cast<cIJXScatterGraph*>(scatter));
    for (cJXWin* window : {static_cast<cJXWin*>(line), static_cast<cJXWin*>(bar), static_cast<cJXWin*>(scatter)}) {
        // Each successful QueryInterface added a reference. The loop stops at one because the
        // count must not be read again after the final Release, which may delete the object.
        while (window->GetRefCount() > 1)
            window->Release();
        window->Release();
    }
}

}  // namespace

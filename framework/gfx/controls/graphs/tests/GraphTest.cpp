// The graph base: ranges, steps, rectangles and label digits worked out at the first draw, the scale
// between values and pixels, the tick-count setters, the drawing of frames and grid, the scratch block
// and the interface.
#include "framework/gfx/controls/graphs/cJXGraph.h"

#include <gtest/gtest.h>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/controls/graphs/DynamicGraphObject.h"
#include "framework/gfx/controls/graphs/tests/GraphTestSupport.h"

namespace {

// Exercises the base graph from both sides: getters report the numbers it has settled on, and
// pixels of the returned buffer show what it drew. Setters come first and a draw then fills in
// whatever the caller left open, so the automatic ranges, steps and layout are read only after it.
// Tests that fix the plot rectangle and both ends of an axis can also use tick counts and the
// scale without drawing. Where automatic ranges matter, DataGraph supplies the data extremes.
TEST_F(GraphTest, APlainGraphShowsZeroToAHundredAndAFewThousandthsInItsDefaultLayout) {
    cJXGraph graph;
    Draw(graph);
    for (int32_t axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(graph.GetAxisMin(axis), 0.0f);
        // This is 90 times the range margin in single precision. The major step is an eighth of
        // the range and the minor step half of that.
        EXPECT_EQ(graph.GetAxisMax(axis), 100.00001f);
        EXPECT_EQ(graph.GetMajorStep(axis), 12.500001f);
        EXPECT_EQ(graph.GetMinorStep(axis), 6.2500005f);
        EXPECT_EQ(graph.GetLabelPrecision(axis), 0);
    }
    // Without fonts: y labels count 16, ticks 6 and 4 more; the x labels are off; a title band of 32 + 4.
    const JXRect plot = graph.GetPlotRect();
    EXPECT_EQ(plot.left, 26);
    EXPECT_EQ(plot.top, 36);
    EXPECT_EQ(plot.right, 384);
    // With the x labels off, only the tick length of 6 and the gap of 4 are kept free below the
    // plot: 300 - 10.
    EXPECT_EQ(plot.bottom, 290);
    const JXRect title = graph.GetTitleRect();
    EXPECT_EQ(title.left, 4);
    EXPECT_EQ(title.top, 4);
    EXPECT_EQ(title.right, 396);
    EXPECT_EQ(title.bottom, 36);
    // Both ranges start at 0, so the origins fall on the plot's left and bottom edges.
    EXPECT_EQ(graph.GetAxisOrigin(0), 26);
    EXPECT_EQ(graph.GetAxisOrigin(1), 290);
    EXPECT_TRUE(graph.IsLayoutReady());
}

TEST_F(GraphTest, AutomaticRangesLeaveATenthFreeAndPutTheOriginAtZero) {
    // Each data extreme is multiplied by ten ninths and zero is kept in the range: -20 to 30
    // becomes -22.2 to 33.3, while -40 to -10 becomes -44.4 to 0. The step is an eighth of the
    // whole width, so 44.4 gives 5.56.
    const struct Case {
        float dataMin;
        float dataMax;
        float minimum;
        float maximum;
        float step;
    } cases[] = {
        {0.0f, 50.0f, 0.0f, 55.555557f, 6.9444447f},
        {-20.0f, 30.0f, -22.222223f, 33.333336f, 6.9444447f},
        {-40.0f, -10.0f, -44.444447f, 0.0f, 5.555556f},
    };
    for (const Case& c : cases) {
        DataGraph graph;
        graph.dataMin = c.dataMin;
        graph.dataMax = c.dataMax;
        Draw(graph);
        EXPECT_EQ(graph.GetAxisMin(1), c.minimum) << c.dataMin;
        EXPECT_EQ(graph.GetAxisMax(1), c.maximum) << c.dataMax;
        EXPECT_EQ(graph.GetMajorStep(1), c.step) << c.dataMax;
        EXPECT_EQ(graph.GetLabelPrecision(1), 0);
        // The value 0 lies on the origin; a value one step up lies that many pixels above it.
        EXPECT_EQ(graph.ValueToPixel(1, 0.0f, 0), graph.GetAxisOrigin(1));
        // Pixel rows count downward, so the larger value has the smaller y and is subtracted from
        // the origin.
        EXPECT_EQ(graph.GetAxisOrigin(1) - graph.ValueToPixel(1, c.step, 0), graph.ValueToPixelLength(1, c.step));
    }
}

TEST_F(GraphTest, TheOriginOfAMixedRangeLiesInsideThePlotAndTicksStartAtTheMinimum) {
    DataGraph graph;
    graph.dataMin = -20.0f;
    graph.dataMax = 30.0f;
    auto buffer = Draw(graph);
    const JXRect plot = graph.GetPlotRect();
    const int32_t origin = graph.GetAxisOrigin(1);
    EXPECT_GT(origin, plot.top);
    EXPECT_LT(origin, plot.bottom);
    // Grid lines at the minimum (the plot's bottom) and one step above it, none at the origin.
    const int32_t first = graph.ValueToPixel(1, -22.222223f, 0);
    const int32_t second = graph.ValueToPixel(1, -22.222223f + 6.9444447f, 0);
    // Truncation toward 0 of the pixels on either side of the origin can leave the minimum a pixel short.
    EXPECT_NEAR(first, plot.bottom, 1);
    // A column inside the plot, away from its left edge, so that a black pixel here is a grid line
    // and not the frame or a tick mark.
    const int32_t x = plot.left + 10;
    EXPECT_EQ(Pixel(*buffer, x, second), kBlack);
    // Stepping from the minimum gives ticks at about -1.39 and 5.56, on either side of zero, so no
    // grid line falls on the origin. The guard leaves out the case where it would share a row with
    // one of the two lines found above.
    if (origin != second && origin != first) {
        EXPECT_EQ(Pixel(*buffer, x, origin), kWhite);
    }
}

TEST_F(GraphTest, ScaleBetweenValuesAndPixels) {
    DataGraph graph;
    // 300 pixels for 100 units make 3 pixels a unit across, and 200 pixels for 100 units make 2 a
    // unit upward. All expected values below follow from these two scales.
    graph.SetPlotRect(JXRect{50, 40, 350, 240});
    graph.SetAxisMin(0, 0.0f);
    graph.SetAxisMax(0, 100.0f);
    graph.SetAxisMin(1, -50.0f);
    graph.SetAxisMax(1, 50.0f);
    Draw(graph);
    EXPECT_EQ(graph.GetAxisOrigin(0), 50);
    // Zero lies 50 units above the minimum: 240 - 50 × 2 = 140.
    EXPECT_EQ(graph.GetAxisOrigin(1), 140);
    EXPECT_EQ(graph.ValueToPixel(0, 50.0f, 0), 200);
    // The last argument chooses clamping. Without it 150 maps to 50 + 450 = 500, beyond the plot;
    // with it the result is held at the plot's right edge, 350.
    EXPECT_EQ(graph.ValueToPixel(0, 150.0f, 0), 500);
    EXPECT_EQ(graph.ValueToPixel(0, 150.0f, 1), 350);
    EXPECT_EQ(graph.ValueToPixel(1, 25.0f, 0), 90);
    EXPECT_EQ(graph.ValueToPixel(1, -80.0f, 1), 240);
    // For an axis other than 0 or 1 the last argument itself comes back, here 7, and as 1.0 from
    // PixelToValue below.
    EXPECT_EQ(graph.ValueToPixel(2, 25.0f, 7), 7);
    EXPECT_EQ(graph.PixelToValue(0, 200, 0), 50.0f);
    EXPECT_EQ(graph.PixelToValue(1, 40, 0), 50.0f);
    EXPECT_EQ(graph.PixelToValue(0, 500, 1), 100.0f);
    EXPECT_EQ(graph.PixelToValue(2, 5, 1), 1.0f);
    EXPECT_EQ(graph.ValueToPixelLength(0, 10.0f), 30);
    EXPECT_EQ(graph.PixelLengthToValue(1, 20), 10.0f);
    // Local positions count from the plot's left or top edge: 60 - 50 = 10 and 60 - 40 = 20.
    EXPECT_EQ(graph.ToPlotLocal(0, 60), 10);
    EXPECT_EQ(graph.ToPlotLocal(1, 60), 20);
    EXPECT_EQ(graph.FromPlotLocal(1, 20), 60);
    EXPECT_EQ(graph.FromPlotLocal(3, 20), 0);
}

TEST_F(GraphTest, TickCountsWithSnapMakeWholePixelSteps) {
    DataGraph graph;
    graph.SetPlotRect(JXRect{50, 40, 350, 240});
    graph.SetAxisMin(0, 0.0f);
    graph.SetAxisMax(0, 100.0f);
    // No draw comes first: the count needs the plot rectangle and the axis range, and both are
    // already set. Ten ticks of 10 units are 30 pixels each, already whole, so snapping changes
    // nothing.
    graph.SetMajorTickCount(0, 10, true);
    EXPECT_EQ(graph.GetMajorStep(0), 10.0f);
    EXPECT_EQ(graph.ValueToPixelLength(0, graph.GetMajorStep(0)), 30);
    // The minor count divides the major step: 10 / 4 = 2.5. That is 7.5 pixels and stays so, as
    // snapping is off.
    graph.SetMinorTickCount(0, 4, false);
    EXPECT_EQ(graph.GetMinorStep(0), 2.5f);
    // A hundred minor ticks of a third of a pixel each are snapped to 2 pixels.
    graph.SetMinorTickCount(0, 100, true);
    EXPECT_EQ(graph.ValueToPixelLength(0, graph.GetMinorStep(0)), 2);

    DataGraph narrow;
    narrow.SetPlotRect(JXRect{0, 0, 20, 20});
    narrow.SetAxisMin(0, 0.0f);
    narrow.SetAxisMax(0, 100.0f);
    // Here a unit is 0.2 pixels, so ten ticks would stand 2 pixels apart. Snapping raises a major
    // step to 4 pixels, which is 20 units, and fewer ticks fit than were asked for.
    narrow.SetMajorTickCount(0, 10, true);
    EXPECT_EQ(narrow.GetMajorStep(0), 20.0f);
    EXPECT_EQ(narrow.ValueToPixelLength(0, narrow.GetMajorStep(0)), 4);
}

TEST_F(GraphTest, ACallersTitleRectangleMovesThePlotTopBack) {
    cJXGraph graph;
    graph.SetTitleRect(JXRect{0, 0, 400, 10});
    Draw(graph);
    // The default title band puts the top at 36. A caller's rectangle shifts it without the plot
    // starting right at the title's bottom of 10.
    EXPECT_EQ(graph.GetPlotRect().top, 16);
}

TEST_F(GraphTest, LabelDigitsFollowANarrowRangeAndStayWhenItWidens) {
    DataGraph graph;
    graph.SetAxisMin(1, 0.0f);
    graph.SetAxisMax(1, 0.05f);
    Draw(graph);
    EXPECT_EQ(graph.GetLabelPrecision(1), 2);
    // A range above 1 yields no digit count of its own, so the 2 found for the range of 0.05
    // stays. Code that reuses a graph for a wider range must expect the old digits.
    graph.SetAxisMax(1, 100.0f);
    Draw(graph);
    EXPECT_EQ(graph.GetLabelPrecision(1), 2);
}

TEST_F(GraphTest, BackgroundFrameAndPlotAreDrawnInTheirColours) {
    cJXGraph graph;
    graph.SetPlotFrameAndFill(true, true);
    graph.SetPlotFillColor(0x1234);
    // Ticks are off on both axes so that no mark or grid line can cover the pixels sampled below.
    graph.SetTicksOn(0, false);
    graph.SetTicksOn(1, false);
    auto buffer = Draw(graph);
    const JXRect plot = graph.GetPlotRect();
    EXPECT_EQ(Pixel(*buffer, 0, 0), kBlack);
    // The last pixel of a 400 by 300 buffer: the frame runs along the inside of the edge.
    EXPECT_EQ(Pixel(*buffer, 399, 299), kBlack);
    EXPECT_EQ(Pixel(*buffer, 5, 150), kWhite);
    EXPECT_EQ(Pixel(*buffer, plot.left, plot.top + 5), kBlack);
    EXPECT_EQ(Pixel(*buffer, plot.left + 5, plot.top + 5), 0x1234);

    cJXGraph bare;
    bare.SetFrameOn(false);
    bare.SetBackgroundColor(0x0F0F);
    bare.SetPlotFrameAndFill(false, false);
    auto plain = Draw(bare);
    // The corner is where the frame would be, so seeing the background here shows that it was left
    // out.
    EXPECT_EQ(Pixel(*plain, 0, 0), 0x0F0F);
}

TEST_F(GraphTest, MinorTicksAndGridLinesFollowTheirFlags) {
    cJXGraph graph;
    graph.SetPlotRect(JXRect{40, 40, 360, 260});
    graph.SetAxisMin(0, 0.0f);
    graph.SetAxisMax(0, 80.0f);
    graph.SetMajorStep(0, 20.0f);
    graph.SetMinorStep(0, 10.0f);
    graph.SetMinorTicksOn(0, 1);
    // Without this, the major grid would cross the plot and hide whether the tick marks stay
    // outside it.
    graph.SetMajorGridOn(0, false);
    graph.SetTicksOn(1, false);
    auto buffer = Draw(graph);
    // x = 40 + 4 × value: a major tick at 120 (20) reaches 6 below the plot, a minor one at 160 (30)
    // reaches 3; neither crosses the plot without its grid.
    EXPECT_EQ(Pixel(*buffer, 120, 266), kBlack);
    EXPECT_EQ(Pixel(*buffer, 120, 267), kWhite);
    EXPECT_EQ(Pixel(*buffer, 120, 150), kWhite);
    EXPECT_EQ(Pixel(*buffer, 160, 263), kBlack);
    EXPECT_EQ(Pixel(*buffer, 160, 264), kWhite);
    // Value 25, halfway between a major and a minor tick, where nothing may be drawn.
    EXPECT_EQ(Pixel(*buffer, 140, 263), kWhite);
    graph.SetMinorGridOn(0, 1);
    buffer = Draw(graph);
    EXPECT_EQ(Pixel(*buffer, 160, 150), kBlack);
    // The minor grid setting is a number and not a plain switch: 1 draws the lines and 2 does not.
    // Each draw uses a new buffer, so the line from the draw before cannot linger.
    graph.SetMinorGridOn(0, 2);
    buffer = Draw(graph);
    EXPECT_EQ(Pixel(*buffer, 160, 150), kWhite);
}

TEST_F(GraphTest, ScratchBlockIsFreshAndZeroedAtEveryAllocation) {
    cJXGraph graph;
    int32_t code = 0;
    // A miss without a scratch block must not create one, as the next check shows.
    EXPECT_FALSE(graph.HitTest(JXPoint{10, 10}, &code));
    EXPECT_EQ(graph.GetScratch(), nullptr);
    EXPECT_TRUE(graph.AllocScratch(16));
    EXPECT_EQ(graph.GetScratchSize(), 16u);
    auto* bytes = static_cast<uint8_t*>(graph.GetScratch());
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    // Dirties the block before asking for a smaller one. If the old memory were reused without
    // clearing, the 7 would still be there.
    bytes[0] = 7;
    EXPECT_TRUE(graph.AllocScratch(4));
    EXPECT_EQ(static_cast<uint8_t*>(graph.GetScratch())[0], 0);
}

TEST_F(GraphTest, TheGraphInterfaceIsASecondSubObject) {
    // Made with new because its life is ruled by the reference count; the matching releases are at
    // the end and there is no delete.
    auto* graph = new cJXGraph();
    graph->AddRef();
    void* found = nullptr;
    ASSERT_TRUE(graph->QueryInterface(kIID_cIJXGraph, &found));
    EXPECT_EQ(found, static_cast<cIJXGraph*>(graph));
    // The two interfaces sit at different addresses within one object. Handing out the wrong one
    // would make callers use the wrong function table, so each identifier must give its own
    // converted pointer.
    EXPECT_NE(found, static_cast<void*>(static_cast<cIJXWin*>(graph)));
    ASSERT_TRUE(graph->QueryInterface(kIID_cIJXWin, &found));
    EXPECT_EQ(found, static_cast<cIJXWin*>(graph));
    EXPECT_FALSE(graph->QueryInterface(kIID_cIJXDataGraph, &found));
    // One from AddRef and one from each of the two successful queries. The refused query adds
    // none, so exactly three releases balance the count.
    EXPECT_EQ(graph->GetRefCount(), 3);
    graph->Release();
    graph->Release();
    graph->Release();
}

TEST_F(GraphTest, DestroyDropsDecorationsAndPicturesAndKeepsTheSettings) {
    cJXGraph graph;
    graph.SetAxisMin(1, -5.0f);
    graph.SetAxisMax(1, 5.0f);
    // The graph takes the pictures over, as it does decorations, so the released pointers are not
    // deleted here.
    graph.SetPlotPicture(Make(8, 8).release());
    graph.SetBackgroundPicture(Make(8, 8).release());
    graph.AddDecoration(new DynamicGraphObject());
    EXPECT_EQ(graph.AddDecoration(new DynamicGraphObject()), 2);
    Draw(graph);
    EXPECT_TRUE(graph.Destroy());
    EXPECT_EQ(graph.GetDecorationCount(), 0);
    // The layout no longer counts as ready, yet the range and the plot rectangle found by the draw
    // can still be read.
    EXPECT_FALSE(graph.IsLayoutReady());
    EXPECT_EQ(graph.GetAxisMin(1), -5.0f);
    EXPECT_EQ(graph.GetAxisMax(1), 5.0f);
    EXPECT_EQ(graph.GetPlotRect().left, 26);
}

}  // namespace

// Graphs as windows with the framework's font system: the default fonts, the redraw when the rectangle
// changes, the y title turned to read upward, a text box's font, markers, mouse capture, and a
// Destroy and Create that keep the settings but not the decorations.
#include <gtest/gtest.h>

#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/graphs/MiscGraphDecorations.h"
#include "framework/gfx/controls/graphs/cJXLineGraph.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"

namespace {

// Adds the framework to the window manager's fixture, because a graph takes its fonts from the
// framework's font system while it draws. Tests read results from the graph's own buffer and never
// delete a graph they have added to the root.
class GraphWindowTest : public WinMgrTest {
protected:
    void SetUp() override {
        StartTestDirectDraw();
        WinMgrTest::SetUp();
        gFrameWork = CreateFrameWork();
        gFrameWork->GetFontSystem()->Init();
    }
    // Takes things down in the reverse of SetUp's order, so the window manager's part ends while
    // the framework and its font system still exist.
    void TearDown() override {
        WinMgrTest::TearDown();
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        StopTestDirectDraw();
    }

    // A line graph of 300 × 200 in the root, created with its own buffer.
    cJXLineGraph* AddGraph() {
        auto* graph = new cJXLineGraph();
        graph->SetRect(JXRect{10, 10, 310, 210});
        EXPECT_TRUE(root->AddChild(graph));
        return graph;
    }

    // Reads one pixel in the coordinates of the window's own buffer, so the window must have one.
    // Each call locks and unlocks the buffer, which means Inked locks once for every pixel it
    // looks at.
    static uint16_t Pixel(cJXWin* window, int32_t x, int32_t y) {
        cIJXBuffer* buffer = window->GetOwnBuffer();
        buffer->LockColor(kJXLockPixels);
        const uint16_t value = buffer->GetPixel(x, y);
        buffer->UnlockColor(kJXLockPixels);
        return value;
    }

    // Whether any pixel of the rectangle differs from `paper`.
    static bool Inked(cJXWin* window, const JXRect& rect, uint16_t paper) {
        // Right and bottom are exclusive, and an empty rectangle counts as not inked.
        for (int32_t y = rect.top; y < rect.bottom; ++y) {
            for (int32_t x = rect.left; x < rect.right; ++x) {
                if (Pixel(window, x, y) != paper)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(GraphWindowTest, TheFirstDrawTakesTheDefaultFontsOfTheFontSystem) {
    cJXLineGraph* graph = AddGraph();
    ASSERT_NE(graph->GetOwnBuffer(), nullptr);
    EXPECT_EQ(graph->GetOwnBuffer()->GetWidth(), 300);
    // The fonts are looked at only after this call, since the graph fetches its defaults when it
    // first draws.
    graph->Paint();
    ASSERT_NE(graph->GetTitleFont(), nullptr);
    EXPECT_EQ(graph->GetTitleFont()->GetSize(), 32);
    EXPECT_EQ(graph->GetTitleFont()->GetFaceIndex(), 0);
    EXPECT_EQ(graph->GetTitleFont()->GetColor(), 0u);
    for (int32_t axis = 0; axis < 2; ++axis) {
        EXPECT_EQ(graph->GetAxisTitleFont(axis)->GetSize(), 16);
        EXPECT_EQ(graph->GetLabelFont(axis)->GetSize(), 14);
    }
    ASSERT_NE(graph->GetMarkerFont(), nullptr);
    EXPECT_EQ(graph->GetMarkerFont()->GetSize(), 12);
    // The y labels take the width of the maximum's label "1.0" and the ticks 6, 4 more.
    cJXFont* labels = graph->GetLabelFont(1);
    EXPECT_EQ(graph->GetPlotRect().left, labels->MeasureText("1.0", 3) + 6 + 4);
    // A font setter gives the font it replaces back and answers the new one.
    cJXFont* bigger = graph->SetLabelFont(1, 20, 0, 0);
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(bigger->GetSize(), 20);
}

TEST_F(GraphWindowTest, ANewSizeRedrawsAtOnceIntoANewBuffer) {
    cJXLineGraph* graph = AddGraph();
    graph->SetBackgroundColor(0x1234);
    // No Paint follows this call, so the background colour found below can only come from a redraw
    // that the new rectangle itself set off. The width is 210 - 10 = 200, which also shows that
    // the 300-pixel buffer was replaced.
    graph->SetRectCoords(10, 10, 210, 110);
    ASSERT_EQ(graph->GetOwnBuffer()->GetWidth(), 200);
    EXPECT_EQ(Pixel(graph, 100, 20), 0x1234);
}

TEST_F(GraphWindowTest, TheYTitleIsTurnedToReadUpwardInsideItsStrip) {
    cJXLineGraph* graph = AddGraph();
    graph->SetTicksOn(1, false);
    graph->SetAxisTitle(1, cQLString("Fun"));
    graph->Paint();
    const JXRect strip = graph->GetAxisTitleRect(1);
    cJXFont* font = graph->GetAxisTitleFont(1);
    const int32_t width = font->MeasureText("Fun", 3);
    // The strip is as wide as a line and as high as the text, left of the labels.
    EXPECT_EQ(strip.right - strip.left, font->GetLineHeight());
    // Halving and doubling drops an odd pixel and the 1 puts one back, so the height is always
    // odd: a text 20 or 21 pixels wide gives 21 both times.
    EXPECT_EQ(strip.bottom - strip.top, width / 2 * 2 + 1);
    EXPECT_LE(strip.right, graph->GetPlotRect().left - graph->GetLabelFont(1)->MeasureText("1.0", 3));
    const uint16_t white = 0xFFFF;
    // After the turn the text's width runs down the strip, so the search covers that many rows
    // from its top.
    EXPECT_TRUE(Inked(graph, JXRect{strip.left, strip.top, strip.right, strip.top + width}, white));
    // Nothing of the text lies between the window's frame and the strip.
    EXPECT_FALSE(Inked(graph, JXRect{1, strip.top, strip.left, strip.bottom}, white));
}

TEST_F(GraphWindowTest, ASingleValueDrawsOneMarkerAtTheLeftEdgeAndNoLine) {
    cJXLineGraph* graph = AddGraph();
    graph->SetTicksOn(1, false);
    graph->SetLabelFont(1, 14, 0, 0);
    graph->InsertSeries(-1);
    graph->InsertValue(0.5f, -1, -1);
    // With the axis running from 0 to 1, the value 0.5 lies halfway up the plot, well away from
    // its top and bottom edges.
    graph->SetAxisMin(1, 0.0f);
    graph->SetAxisMax(1, 1.0f);
    // A frame would ink the plot's left edge, where the marker is expected, and the first check
    // could then pass without a marker. A fill could spoil the second check, which wants bare
    // paper to the right.
    graph->SetPlotFrameAndFill(false, false);
    graph->Paint();
    const JXRect plot = graph->GetPlotRect();
    const int32_t y = graph->ValueToPixel(1, 0.5f, 1);
    // Half a line height and one pixel more gives a box around the marker: a line height of 14
    // makes half 8, so 16 by 16 pixels are searched about the value's point.
    const int32_t half = graph->GetMarkerFont()->GetLineHeight() / 2 + 1;
    EXPECT_TRUE(Inked(graph, JXRect{plot.left - half, y - half, plot.left + half, y + half}, 0xFFFF));
    // The region starts where the marker's box ends and leaves out the plot's outermost pixels. A
    // line drawn from the single value would show up here.
    EXPECT_FALSE(Inked(graph, JXRect{plot.left + half, plot.top + 1, plot.right - 1, plot.bottom - 1}, 0xFFFF));
}

TEST_F(GraphWindowTest, ATextBoxTakesAFontAndDrawsItsText) {
    cJXLineGraph* graph = AddGraph();
    auto* box = new MiscGraphTextInfo();
    box->text = cQLString("Hi");
    box->rect = JXRect{100, 100, 160, 130};
    ASSERT_TRUE(box->AcquireFont());
    cJXFont* font = box->font;
    EXPECT_EQ(font->GetSize(), 16);
    // A second call succeeds too and leaves the font already held in place instead of taking
    // another.
    EXPECT_TRUE(box->AcquireFont());
    EXPECT_EQ(box->font, font);
    // The box is handed to the graph but its rectangle is still read after Paint, so the graph has
    // to keep this very object rather than a copy.
    graph->AddDecoration(box);
    // Frame, fill and y ticks are off so that they cannot supply the ink looked for inside the
    // box.
    graph->SetPlotFrameAndFill(false, false);
    graph->SetTicksOn(1, false);
    graph->Paint();
    EXPECT_TRUE(Inked(graph, box->rect, 0xFFFF));
}

TEST_F(GraphWindowTest, APressCapturesTheMouseUntilTheRelease) {
    cJXLineGraph* graph = AddGraph();
    // The handlers are called directly with the window's own coordinates, past the window
    // manager's routing; the capture is then read from the window manager, where the graph must
    // have set it.
    EXPECT_TRUE(graph->OnMouseDownL(5, 5, 0));
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), graph);
    EXPECT_TRUE(graph->OnMouseMove(8, 8, 0));
    EXPECT_TRUE(graph->OnMouseUpL(5, 5, 0));
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
}

TEST_F(GraphWindowTest, DestroyAndCreateKeepTheSettingsAndDropTheDecorations) {
    cJXLineGraph* graph = AddGraph();
    graph->SetAxisMin(1, -5.0f);
    graph->SetAxisMax(1, 5.0f);
    graph->SetTitle(cQLString("Days"));
    graph->AddDecoration(new MiscGraphRect());
    graph->Paint();
    // The layout and the tick step are noted before Destroy, to be compared with what the
    // recreated graph works out from the same settings.
    const JXRect plot = graph->GetPlotRect();
    const float step = graph->GetMajorStep(1);
    ASSERT_TRUE(graph->Destroy());
    EXPECT_FALSE(graph->IsCreated());
    EXPECT_EQ(graph->GetOwnBuffer(), nullptr);
    EXPECT_EQ(graph->GetMarkerFont(), nullptr);
    EXPECT_EQ(graph->GetTitleFont(), nullptr);
    EXPECT_EQ(graph->GetDecorationCount(), 0);
    ASSERT_TRUE(graph->Create());
    ASSERT_NE(graph->GetOwnBuffer(), nullptr);
    // Destroy left the font pointers null, so a draw has to come before they and the layout are
    // checked again.
    graph->Paint();
    EXPECT_EQ(graph->GetAxisMin(1), -5.0f);
    EXPECT_EQ(graph->GetMajorStep(1), step);
    // The left edge depends on the width of the y labels, so an equal value means that the axis
    // range and the label font came back alike.
    EXPECT_EQ(graph->GetPlotRect().left, plot.left);
    EXPECT_NE(graph->GetTitleFont(), nullptr);
    EXPECT_NE(graph->GetMarkerFont(), nullptr);
}

}  // namespace

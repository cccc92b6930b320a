// Graphs as the player sees them: a headless frame of the running game with a dialog holding a line,
// a bar or a scatter graph made by the dialog's graph factories, compared with the picture checked in
// under tests/data/ (set TOVIS_WRITE_FRAME=FILE.png to write the frame when it differs).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/gfx/controls/graphs/MiscGraphDecorations.h"
#include "framework/gfx/controls/graphs/cJXBarGraph.h"
#include "framework/gfx/controls/graphs/cJXLineGraph.h"
#include "framework/gfx/controls/graphs/cJXScatterGraph.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"

namespace {

// Where each graph stands on its dialog.
constexpr JXRect kGraphRect{20, 20, 480, 380};

class GraphPicturesTest : public ControlProgramTest {
protected:
    // Runs the game with a plain dialog of the look's colour 1 in the middle of the screen, lets `fill`
    // place a graph on it, and compares the last frame with the picture `name`.
    void ExpectGraphPicture(const char* name, const std::function<void(cJXWinGenDlg&)>& fill) {
        cJXWinGenDlg* dialog = nullptr;
        Frame frame;
        ASSERT_EQ(Run(8,
                      [&](HookedApp& app) {
                          app.onStart = [&] {
                              dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
                              dialog->SetRect(JXRect{150, 100, 650, 500});
                              dialog->SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
                              ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(dialog));
                              fill(*dialog);
                          };
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                                  EXPECT_TRUE(host::WriteFrameBufferPng(out));
                              }
                              gWinMgr->DestroyWindow(dialog);
                          };
                      }),
                  0);
        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + name;
        ASSERT_TRUE(ReadPng(path, &expected)) << path;
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        const FrameDifference difference = CompareFrames(frame, expected);
        EXPECT_EQ(difference.count, 0u) << name << ": first at " << difference.firstX << "," << difference.firstY;
    }
};

// What every graph factory does: the graph is a created child of the dialog with an id of its own, the
// rectangle asked for and a drawing buffer of its own.
void ExpectPlaced(cJXWinGenDlg& dialog, cJXGraph* graph) {
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(dialog.IsChild(graph));
    EXPECT_NE(graph->GetID(), 0u);
    EXPECT_TRUE(graph->IsCreated());
    EXPECT_EQ(graph->GetLeft(), kGraphRect.left);
    EXPECT_EQ(graph->GetBottom(), kGraphRect.bottom);
    ASSERT_NE(graph->GetOwnBuffer(), nullptr);
    EXPECT_EQ(graph->GetOwnBuffer()->GetWidth(), kGraphRect.right - kGraphRect.left);
}

TEST_F(GraphPicturesTest, ALineGraphOfTwoSeriesWithTitlesAndANote) {
    ExpectGraphPicture("LineGraph.png", [](cJXWinGenDlg& dialog) {
        auto* graph = dynamic_cast<cJXLineGraph*>(dialog.CreateLineGraph(kGraphRect));
        ExpectPlaced(dialog, graph);
        graph->SetTitle(cQLString("Mood this week"));
        graph->SetAxisTitle(0, cQLString("Day"));
        graph->SetAxisTitle(1, cQLString("Mood"));
        graph->SetSeriesCount(2);
        const float fun[] = {20, 35, 30, 55, 70, 65, 80};
        const float hunger[] = {60, 45, 50, 30, 25, 40, 15};
        graph->SetSeriesValues(fun, 7, 0);
        graph->SetSeriesValues(hunger, 7, 1);
        graph->SetSeriesColor(graph->MakeColor(0, 0, 255), 0);
        graph->SetSeriesColor(graph->MakeColor(255, 0, 0), 1);
        graph->SetSeriesMarker('F', 0);
        graph->SetSeriesMarker('H', 1);
        graph->SetPlotFrameAndFill(true, true);
        graph->SetPlotFillColor(graph->MakeColor(255, 255, 224));
        graph->SetMinorTicksOn(1, 1);
        auto* note = new MiscGraphTextInfo();
        note->text = cQLString("Party!");
        note->rect = JXRect{330, 70, 410, 92};
        note->alignment = 1;
        note->frameOn = true;
        note->fillOn = true;
        note->AcquireFont();
        graph->AddDecoration(note);
        auto* arrow = new MiscGraphArrow();
        arrow->start = JXPoint{370, 92};
        arrow->end = JXPoint{400, 120};
        arrow->thickness = 2;
        graph->AddDecoration(arrow);
    });
}

TEST_F(GraphPicturesTest, AStackedBarGraphWithNegativeValuesAndAFramedBand) {
    ExpectGraphPicture("BarGraph.png", [](cJXWinGenDlg& dialog) {
        auto* graph = dynamic_cast<cJXBarGraph*>(dialog.CreateBarGraph(kGraphRect));
        ExpectPlaced(dialog, graph);
        graph->SetTitle(cQLString("Funds by month"));
        graph->SetAxisTitle(1, cQLString("Simoleons"));
        graph->SetSeriesCount(3);
        const float wages[] = {400, 450, 300, 500};
        const float bills[] = {-200, -150, -250, -100};
        const float sales[] = {100, 0, 250, 150};
        graph->SetSeriesValues(wages, 4, 0);
        graph->SetSeriesValues(bills, 4, 1);
        graph->SetSeriesValues(sales, 4, 2);
        graph->SetSeriesFillColor(graph->MakeColor(64, 160, 64), 0);
        graph->SetSeriesFillColor(graph->MakeColor(200, 64, 64), 1);
        graph->SetSeriesFillColor(graph->MakeColor(64, 64, 200), 2);
        auto* band = new MiscGraphRect();
        band->rect = JXRect{90, 60, 200, 90};
        band->frameThickness = 2;
        band->frameColor = graph->MakeColor(255, 128, 0);
        graph->AddDecoration(band);
    });
}

TEST_F(GraphPicturesTest, AScatterGraphOfTwoSeriesOnASquarePlot) {
    ExpectGraphPicture("ScatterGraph.png", [](cJXWinGenDlg& dialog) {
        auto* graph = dynamic_cast<cJXScatterGraph*>(dialog.CreateScatterGraph(kGraphRect));
        ExpectPlaced(dialog, graph);
        graph->SetTitle(cQLString("Skill against fun"));
        graph->SetAxisTitle(0, cQLString("Skill"));
        graph->SetAxisTitle(1, cQLString("Fun"));
        graph->SetSeriesCount(2);
        const JXGraphPoint adults[] = {{1, 2}, {2, 3.5f}, {3, 3}, {4, 5}, {5, 4.5f}};
        const JXGraphPoint children[] = {{-1, 4}, {0.5f, 5.5f}, {1.5f, 1}, {-0.5f, -0.5f}};
        graph->SetSeriesPoints(adults, 5, 0);
        graph->SetSeriesPoints(children, 4, 1);
        graph->SetSeriesMarker('o', 0);
        graph->SetSeriesMarker('x', 1);
    });
}

}  // namespace

// Editor windows beside the frame (every kind, on screens tall and short) and the shared drawing
// buffer: nested pairs copy once, only what was drawn, only over the client area.
#include "editor/base/FriendlyWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "resfile/tests/ToolboxCanvas.h"

namespace {

TEST(FriendlyWindowTest, PlacesBesideOrOverTheFrame) {
    const JXRect frame{0, 0, 640, 150};
    const JXRect own{10, 20, 310, 220};  // 300 x 200
    struct Case {
        int16_t kind;
        int32_t screenHeight;
        JXRect expected;
    };
    const Case cases[] = {
        {0, 768, {0, 150, 300, 350}}, {1, 768, {340, 150, 640, 350}},
        {2, 768, {0, 150, 640, 350}}, {0, 366, {0, 150, 300, 350}},  // exactly fits above the 16-pixel margin
        {0, 365, {4, 74, 304, 274}},  {1, 365, {336, 74, 636, 274}},
        {2, 365, {4, 74, 636, 274}},  {7, 768, {0, 150, 300, 350}},  // an unknown kind is placed as kind 0
    };
    for (const Case& c : cases) {
        const JXRect got = PlaceBesideFrame(c.kind, frame, own, c.screenHeight);
        EXPECT_EQ((std::vector<LONG>{got.left, got.top, got.right, got.bottom}),
                  (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << "kind " << c.kind << " screen " << c.screenHeight;
    }
}

const std::map<COLORREF, char> kLegend{{RGB(0, 0, 0), '#'}, {RGB(255, 255, 255), '.'}};

std::string Rows(std::initializer_list<const char*> rows) {
    std::string out;
    for (const char* row : rows)
        out += std::string(row) + "\n";
    return out;
}

// Fills the whole buffer black through the current port (the clip keeps it to the client area).
void DrawBlack(FriendlyWindow& window) {
    const RECT all{0, 0, 100, 100};
    FillRect(FriendlyWindow::GetDrawContext(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    window.MarkDrawn();
}

TEST(FriendlyWindowTest, NestedDrawingCopiesOnceAtTheOutermostEnd) {
    ToolboxCanvas shown(6, 3);
    FriendlyWindow window;
    MacPort before{};
    MacGetPort(&before);

    window.BeginDraw(shown.dc(), 6, 3);
    MacPort during{};
    MacGetPort(&during);
    EXPECT_EQ(during.dc, FriendlyWindow::GetDrawContext());
    window.BeginDraw(shown.dc(), 6, 3);
    DrawBlack(window);
    window.EndDraw();
    EXPECT_EQ(shown.Picture(kLegend), Rows({"......", "......", "......"})) << "copied by the inner end";
    window.EndDraw();
    EXPECT_EQ(shown.Picture(kLegend), Rows({"######", "######", "######"}));

    MacPort after{};
    MacGetPort(&after);
    EXPECT_EQ(after.dc, before.dc);
    window.EndDraw();  // an unmatched end does nothing
}

TEST(FriendlyWindowTest, CopiesOnlyTheClientAreaAndOnlyWhenDrawn) {
    FriendlyWindow first;
    ToolboxCanvas large(6, 3);
    first.BeginDraw(large.dc(), 6, 3);
    DrawBlack(first);  // the shared buffer is now black well past the next window's client area
    first.EndDraw();

    FriendlyWindow second;
    ToolboxCanvas small(6, 3);
    second.BeginDraw(small.dc(), 3, 2);
    second.EndDraw();
    EXPECT_EQ(small.Picture(kLegend), Rows({"......", "......", "......"})) << "nothing was marked drawn";

    second.BeginDraw(small.dc(), 3, 2);
    second.MarkDrawn();
    second.EndDraw();
    EXPECT_EQ(small.Picture(kLegend), Rows({"###...", "###...", "......"}));
}

TEST(FriendlyWindowTest, TheBufferGoesWithTheLastWindow) {
    ToolboxCanvas shown(2, 2);
    {
        FriendlyWindow one;
        {
            FriendlyWindow two;
            two.BeginDraw(shown.dc(), 2, 2);  // destroyed mid-drawing: the port is still given back
        }
        EXPECT_NE(FriendlyWindow::GetDrawContext(), nullptr);
        MacPort port{};
        MacGetPort(&port);
        EXPECT_EQ(port.dc, shown.dc());
    }
    EXPECT_EQ(FriendlyWindow::GetLiveCount(), 0);
    EXPECT_EQ(FriendlyWindow::GetDrawContext(), nullptr);
}

}  // namespace

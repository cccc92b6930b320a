// The diagram window on the editor's desktop: presses with Shift, double clicks, a right-button band
// and a drag that leaves the window (the capture keeps it, points going negative), all through the real
// input path; its scroll bars over the diagram's extent, moved by a click on an arrow and by the wheel
// (sideways with Shift); and its picture of a diagram with comments, marks and a selection against the
// stored one (TOVIS_UPDATE_GOLDEN=1 stores it anew).
#include "editor/diagrams/DiagramWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "editor/base/DialogParent.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/Display.h"
#include "host/EditorDesktop.h"
#include "resfile/testing/SoxFiles.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TOVIS_EDITOR_GOLDEN) / "tree-diagram.png";

// The window's client area starts at (20, 30) on the desktop.
constexpr int32_t kLeft = 20;
constexpr int32_t kTop = 30;

class DiagramWindowTest : public EditorDialogTest {
protected:
    void SetUp() override {
        EditorDialogTest::SetUp();
        diagram.CreateBox(MacPoint{100, 150}, kTreeBoxNode, -1, nullptr, false);
        diagram.CreateBox(MacPoint{100, 450}, kTreeBoxNode, -1, nullptr, false);
        window = new DiagramWindow(&diagram, &drawer);
        window->SetRect(JXRect{kLeft, kTop, kLeft + 600, kTop + 300});
        ASSERT_TRUE(EditorWindowParent()->AddChild(window));
    }
    void TearDown() override {
        if (gWinMgr->IsLiveWindow(window))
            gWinMgr->DestroyWindow(window);
        EditorDialogTest::TearDown();
    }

    static void Post(UINT message, WPARAM keys, int32_t x, int32_t y) {
        const LPARAM at =
            static_cast<LPARAM>((static_cast<uint32_t>(y + kTop) << 16) | (static_cast<uint32_t>(x + kLeft) & 0xFFFF));
        PostMessageA(host::EditorDesktopWindow(), message, keys, at);
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    void Click(int32_t x, int32_t y, WPARAM keys = 0) {
        Post(WM_LBUTTONDOWN, MK_LBUTTON | keys, x, y);
        Post(WM_LBUTTONUP, keys, x, y);
        Pump();
    }

    RecordingViewer viewer;
    TreeDiagram diagram{nullptr, &viewer, kScopePrivate};
    FriendlyWindow drawer;
    DiagramWindow* window = nullptr;
};

TEST_F(DiagramWindowTest, BothButtonsReachTheDiagramAndADragLeavingTheWindowStaysCaptured) {
    Click(100, 100);
    host::headless::AdvanceClock(1000);  // apart: not a double click
    Click(450, 100, MK_SHIFT);
    EXPECT_EQ(DescribeDiagram(diagram), "0N* @100,150; 1N* @100,450");

    host::headless::AdvanceClock(1000);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
    Post(WM_MOUSEMOVE, MK_RBUTTON, 250, 150);
    Post(WM_RBUTTONUP, 0, 250, 150);
    Pump();
    EXPECT_EQ(DescribeDiagram(diagram), "0N* @100,150; 1N @100,450") << "the band replaced the selection";

    Click(300, 250);
    Click(300, 250);
    EXPECT_EQ(DescribeDiagram(diagram), "0N* @100,150; 1N* @100,450") << "a double click on nothing selects all";

    host::headless::AdvanceClock(1000);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, 100, 100);
    Post(WM_MOUSEMOVE, MK_LBUTTON, -15, 90);  // past the window's left edge and the desktop's
    Post(WM_LBUTTONUP, 0, -15, 90);
    Pump();
    EXPECT_EQ(DescribeDiagram(diagram), "0N* @90,35; 1N* @90,335");
    EXPECT_EQ(diagram.GetDragMode(), kTreeDragNone);
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
}

TEST_F(DiagramWindowTest, TheScrollBarsSpanTheDiagramAndTheWheelScrollsIt) {
    // A third box beyond the view (584 x 284 beside the bars); the diagram moved so that its extent
    // (the frames and a margin of 5) begins at the view's top left and ends at (680, 1240).
    diagram.CreateBox(MacPoint{700, 1200}, kTreeBoxNode, -1, nullptr, false);
    diagram.ScrollBy(60, 55);
    window->FollowDiagram();
    cJXWinScrollbar* across = window->GetHorizontalBar();
    cJXWinScrollbar* down = window->GetVerticalBar();
    ASSERT_NE(across, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(window->ViewWidth(), 600 - DiagramWindow::kScrollBarThickness);
    EXPECT_EQ(across->GetMax(), 1240 - window->ViewWidth());
    EXPECT_EQ(down->GetMax(), 680 - window->ViewHeight());
    EXPECT_EQ(across->GetValue(), 0);
    EXPECT_EQ(down->GetValue(), 0);

    // Dragged to its end, the vertical bar shows the diagram's bottom at the view's.
    down->SetValue(down->GetMax());
    EXPECT_EQ(diagram.GetNodeBox(2)->frame.bottom + 5, window->ViewHeight());
    down->SetValue(0);
    EXPECT_EQ(DescribeDiagram(diagram), "0N @40,95; 1N @40,395; 2N @640,1145");

    // A click on the horizontal bar's right arrow, through the real input path, scrolls a line.
    Click(window->ViewWidth() - 4, window->ViewHeight() + 8);
    window->FollowDiagram();
    EXPECT_EQ(across->GetValue(), DiagramWindow::kLineStep);
    EXPECT_EQ(DescribeDiagram(diagram), "0N @40,79; 1N @40,379; 2N @640,1129") << "a click on a bar selects nothing";

    // The wheel: a notch towards the user scrolls down, away from the user back up, with Shift sideways.
    const auto wheel = [&](int32_t delta, uint32_t flags) {
        const uintptr_t turned = (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | flags;
        EXPECT_TRUE(window->GetMessageTarget()->DoMessage(JXMessage{kJXEventMouseWheel, 100, 100, turned}));
        window->FollowDiagram();
    };
    wheel(-kJXWheelNotch, 0);
    EXPECT_EQ(diagram.GetNodeBox(0)->centre.v, 40 - DiagramWindow::kWheelStep);
    EXPECT_EQ(down->GetValue(), DiagramWindow::kWheelStep);
    wheel(kJXWheelNotch, 0);
    EXPECT_EQ(diagram.GetNodeBox(0)->centre.v, 40);
    EXPECT_EQ(down->GetValue(), 0);
    wheel(-2 * kJXWheelNotch, kJXModShift);
    EXPECT_EQ(diagram.GetNodeBox(0)->centre.h, 79 - 2 * DiagramWindow::kWheelStep);
    EXPECT_EQ(across->GetValue(), DiagramWindow::kLineStep + 2 * DiagramWindow::kWheelStep);
    EXPECT_EQ(down->GetValue(), 0);
}

// The wheel scrolls as far as the bars do: not above or left of the diagram, nor past its bottom.
TEST_F(DiagramWindowTest, TheWheelKeepsTheDiagramInsideItsExtent) {
    const auto wheel = [&](int32_t notches, uint32_t flags) {
        const uintptr_t turned = (static_cast<uintptr_t>(static_cast<uint16_t>(notches * kJXWheelNotch)) << 16) | flags;
        EXPECT_TRUE(window->GetMessageTarget()->DoMessage(JXMessage{kJXEventMouseWheel, 100, 100, turned}));
    };
    const std::string whole = DescribeDiagram(diagram);
    const std::pair<int32_t, uint32_t> turns[] = {{3, 0}, {3, kJXModShift}, {-3, 0}, {-3, kJXModShift}};
    for (const auto& [notches, flags] : turns) {
        wheel(notches, flags);
        EXPECT_EQ(DescribeDiagram(diagram), whole) << notches << " " << flags << ": the diagram fits the view";
    }
    diagram.CreateBox(MacPoint{700, 150}, kTreeBoxNode, -1, nullptr, false);
    MacRect bounds{};
    diagram.GetBounds(&bounds);
    wheel(-100, 0);
    EXPECT_EQ(diagram.GetNodeBox(2)->centre.v, 700 - (bounds.bottom - window->ViewHeight()));
    // Back up as far as the diagram's top, at the view's top: the empty space above it is not shown.
    wheel(100, 0);
    diagram.GetBounds(&bounds);
    EXPECT_EQ(bounds.top, 0);
    const std::string top = DescribeDiagram(diagram);
    wheel(1, 0);
    EXPECT_EQ(DescribeDiagram(diagram), top);
}

TEST_F(DiagramWindowTest, APictureWithCommentsMarksAndASelection) {
    TreeDiagramBox* first = diagram.GetNodeBox(0);
    TreeDiagramBox* second = diagram.GetNodeBox(1);
    first->nodeText = "Wait for the clock";
    first->comment = "Entry";
    first->trueSuccessor = second;
    first->falseSuccessor = diagram.CreateBox(first->centre, kTreeBoxReturnFalse, -1, nullptr, true);
    second->nodeText = "Ring";
    second->mark = 1;
    second->trueSuccessor = diagram.CreateBox(second->centre, kTreeBoxReturnTrue, -1, nullptr, true);
    second->falseSuccessor = first;
    diagram.Comments().Add(std::make_unique<TreeComment>(MacRect{200, 40, 260, 200}, "Rings every hour."), false);
    diagram.AddComment();  // selected, in the selected colours
    diagram.Comments().GetSelected()->MoveBy(250, 170);
    second->selected = 1;
    window->Render();

    host::FrameBuffer picture;
    std::vector<uint16_t> pixels(600 * 300);
    picture.pixels = pixels.data();
    picture.width = 600;
    picture.height = 300;
    picture.pitchBytes = 600 * 2;
    for (int32_t y = 0; y < 300; ++y) {
        for (int32_t x = 0; x < 600; ++x) {
            const uint32_t c = window->PixelAt(x, y);
            pixels[static_cast<size_t>(y) * 600 + x] =
                static_cast<uint16_t>(((c >> 19) & 0x1F) << 11 | ((c >> 10) & 0x3F) << 5 | ((c >> 3) & 0x1F));
        }
    }
    EXPECT_EQ(window->PixelAt(first->frame.left - 2, first->frame.top + 10), 0x009C00u) << "the entry's border";
    EXPECT_EQ(window->PixelAt(second->frame.left + 4, second->frame.top + 4), 0xFF0000u) << "the mark";
    EXPECT_EQ(window->PixelAt(second->frame.left + 40, second->frame.top), 0xDD0806u) << "the selection's frame";

    const TempFolder folder;
    const std::string path = folder.File("diagram.png");
    ASSERT_TRUE(host::WritePicturePng(picture, path));
    const soxfiles::Bytes written = soxfiles::ReadFile(path);
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(kGolden.parent_path());
        soxfiles::WriteFile(kGolden.string(), written);
        GTEST_SKIP() << "stored " << kGolden;
    }
    EXPECT_TRUE(written == soxfiles::ReadFile(kGolden.string())) << "the diagram differs from " << kGolden;
}

}  // namespace

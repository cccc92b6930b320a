// A 128-node tree diagram redrawn during a drag, as the diagram window does at every mouse move (goal:
// under 4 ms headless): the selected box moves, the whole diagram is drawn into the editor's shared
// buffer and the client area, and only it, is copied to the window. Measured beside one copy of that
// client area, the least any redraw costs.
#include <benchmark/benchmark.h>

#include "editor/base/FriendlyWindow.h"
#include "editor/diagrams/QuietTreeViewer.h"
#include "editor/diagrams/TreeDiagram.h"
#include "host/Headless.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int16_t kNodes = 128;

// The window's own picture: a 32-bit bitmap of the client area.
struct Window {
    Window() {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        first = SelectObject(dc, bitmap);
    }
    ~Window() {
        SelectObject(dc, first);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ first;
};

void BuildDiagram(TreeDiagram& diagram) {
    for (int16_t i = 0; i < kNodes; ++i) {
        diagram.CreateBox(MacPoint{static_cast<int16_t>((i / 16) * 90 + 50), static_cast<int16_t>((i % 16) * 200 + 50)},
                          kTreeBoxNode, -1, nullptr, false);
    }
    for (int16_t i = 0; i + 1 < kNodes; ++i) {
        diagram.GetNodeBox(i)->trueSuccessor = diagram.GetNodeBox(static_cast<int16_t>(i + 1));
        diagram.GetNodeBox(i)->falseSuccessor = diagram.GetNodeBox(static_cast<int16_t>((i * 7) % kNodes));
    }
}

void BM_TreeDiagramRedrawDuringDrag(benchmark::State& state) {
    host::headless::Reset();
    QuietTreeViewer viewer;
    TreeDiagram diagram(nullptr, &viewer, 2);
    BuildDiagram(diagram);
    FriendlyWindow drawer;
    Window window;
    diagram.MouseDown(100, 50, 0);  // on box 0: it moves with the mouse
    int32_t x = 100;
    for (auto _ : state) {
        x = x < 300 ? x + 1 : 100;
        diagram.MouseMove(x, 50, 0);
        drawer.BeginDraw(window.dc, kWidth, kHeight);
        diagram.Draw(nullptr);
        drawer.MarkDrawn();
        drawer.EndDraw();
    }
    diagram.MouseUp(x, 50, 0);
}
BENCHMARK(BM_TreeDiagramRedrawDuringDrag)->Unit(benchmark::kMicrosecond);

// The limit's anchor: one copy of the client area from the shared buffer.
void BM_TreeDiagramClientCopy(benchmark::State& state) {
    host::headless::Reset();
    FriendlyWindow drawer;
    Window window;
    drawer.BeginDraw(window.dc, kWidth, kHeight);
    drawer.EndDraw();
    for (auto _ : state)
        BitBlt(window.dc, 0, 0, kWidth, kHeight, FriendlyWindow::GetDrawContext(), 0, 0, SRCCOPY);
}
BENCHMARK(BM_TreeDiagramClientCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

// The window system's own cost of one frame (goal: well under 2 ms): a root with six panels of five
// controls each and a modal box; per frame a posted message is delivered, the mouse moves across the
// panels (hit test, enter and leave), one control repaints (a blinking caret), and the tree is drawn.
// The windows paint nothing, so only the window system is measured.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"

namespace {

class CountingWin : public cJXWin {
public:
    bool OnNotify(uintptr_t, uintptr_t) override {
        ++notes;
        return true;
    }
    bool OnMouseMove(int32_t, int32_t, uint32_t) override { return true; }
    int notes = 0;
};

void BM_WindowSystemFrame(benchmark::State& state) {
    gWinMgr->ResetState();
    auto* root = new CountingWin();
    root->SetRect(JXRect{0, 0, 800, 600});
    gWinMgr->SetRoot(root);
    root->Create();
    std::vector<CountingWin*> controls;
    for (int p = 0; p < 6; ++p) {
        auto* panel = new CountingWin();
        panel->SetRect(JXRect{(p % 3) * 260, (p / 3) * 290, (p % 3) * 260 + 250, (p / 3) * 290 + 280});
        root->AddChild(panel);
        for (int c = 0; c < 5; ++c) {
            auto* control = new CountingWin();
            control->SetRect(JXRect{10, 10 + c * 50, 240, 50 + c * 50});
            panel->AddChild(control);
            controls.push_back(control);
        }
    }
    auto* box = new CountingWin();
    box->SetRect(JXRect{250, 200, 550, 400});
    box->SetFlag(kJXWinTakesMouse, true);
    root->AddChild(box);
    gWinMgr->Update();

    int frame = 0;
    for (auto _ : state) {
        gWinMgr->PostWinMessage(box, kJXEventNotify, 1, 0, 0);
        JXMessage move{kJXEventMouseMove, static_cast<uintptr_t>((frame * 37) % 800),
                       static_cast<uintptr_t>((frame * 23) % 600), 0};
        gWinMgr->DispatchInputEvent(&move);
        controls[static_cast<size_t>(frame) % controls.size()]->Invalidate();
        gWinMgr->Update();
        ++frame;
    }
    benchmark::DoNotOptimize(box->notes);
    gWinMgr->DestroyWindow(root);
    gWinMgr->ResetState();
}
BENCHMARK(BM_WindowSystemFrame);

}  // namespace

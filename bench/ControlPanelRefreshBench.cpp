// The control panel's refresh in live mode with nothing changed, as every frame runs it (goal: under
// 0.2 ms): the view control reads the state back (mode, walls, zoom, three labels), the panel checks the
// pause, and the live panels are refreshed. The panel is made on a headless display, without the data
// folder: its bitmaps stand in as plain blocks.
#include <benchmark/benchmark.h>

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cIJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/panels/CPState.h"
#include "game/panels/cWinCPanel.h"
#include "host/DirectDraw.h"
#include "host/Headless.h"

namespace {

void BM_ControlPanelRefreshLive(benchmark::State& state) {
    host::headless::Reset();
    IDirectDraw* directDraw = nullptr;
    if (DirectDrawCreate(nullptr, &directDraw, nullptr) != DD_OK) {
        state.SkipWithError("no headless display");
        return;
    }
    SetDirectDraw(directDraw);
    gFrameWork = CreateFrameWork();
    // The dialogs want the look's caption font; an empty one draws nothing.
    cJXFont captionFont;
    GetWinCtrlMgr()->SetFont(kLookFontCaption, &captionFont);
    CPState panelState(nullptr);
    panelState.SetMode(CPState::kModeLive, false);
    auto* panel = new cWinCPanel(&panelState);
    panel->SetRect(JXRect{0, 450, 800, 600});
    if (!panel->Create()) {
        state.SkipWithError("the panel did not come up");
    } else {
        panel->Refresh(&panelState);
        for (auto _ : state)
            panel->Refresh(&panelState);
    }
    delete panel;
    GetWinCtrlMgr()->SetFont(kLookFontCaption, nullptr);
    DeleteFrameWork(gFrameWork);
    gFrameWork = nullptr;
    directDraw->Release();
    SetDirectDraw(nullptr);
    host::headless::Reset();
}
BENCHMARK(BM_ControlPanelRefreshLive)->Unit(benchmark::kMicrosecond);

}  // namespace

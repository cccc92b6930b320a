// Live mode's refresh of every frame in the running game, with the sample household and Ada selected
// (goal: under 0.2 ms): the control panel's refresh (the people panel copies the selected person's name
// and motives into the panel state and finds her slot; the shown person panel is invalidated), and the
// same with that person panel drawn again, as the frame that follows draws it. The game runs headless
// from a copy of the sample data; the timing starts once the panel state has found Ada. "under_goal" is
// 1 when the mean meets the goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchDataCopy.h"
#include "framework/core/cQLCmdLine.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/cTovisApp.h"
#include "game/panels/CPState.h"
#include "game/panels/cWinCPanel.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "host/InputScript.h"

namespace {

constexpr double kGoalMilliseconds = 0.2;
// Frames enough for the house to come up in live mode with its first member selected.
constexpr int64_t kFrameLimit = 40;

// What the timed game measures, and whether it got to.
struct LiveTiming {
    benchmark::State* state = nullptr;
    bool withPaint = false;
    bool measured = false;
    double seconds = 0.0;
};

LiveTiming& Timing() {
    static LiveTiming timing;
    return timing;
}

// The game, which runs the timed loop in its main loop once live mode shows a selected person.
class LiveRefreshApp : public cTovisApp {
public:
    LiveRefreshApp() : cTovisApp("Tovis.exe") {}
    int PreTranslateMessage(MSG* msg) override {
        LiveTiming& timing = Timing();
        CPState* panelState = GetPanelState();
        cWinCPanel* panel = GetControlPanel();
        if (!timing.measured && panelState != nullptr && panel != nullptr &&
            panelState->GetMode() == CPState::kModeLive && panelState->FindRosterPerson() != nullptr &&
            panel->GetPersonPanel(panel->GetSelectedPersonPanel()) != nullptr) {
            timing.measured = true;
            cJXWinGenDlg* shown = panel->GetPersonPanel(panel->GetSelectedPersonPanel());
            for (auto _ : *timing.state) {
                const auto start = std::chrono::steady_clock::now();
                panel->Refresh(panelState);
                if (timing.withPaint)
                    shown->Paint();
                timing.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        return cTovisApp::PreTranslateMessage(msg);
    }
};

void RunLiveRefresh(benchmark::State& state, bool withPaint) {
    LiveTiming& timing = Timing();
    timing = LiveTiming{&state, withPaint, false, 0.0};
    {
        const BenchDataCopy copy("tovis-live-refresh-bench");
        host::Stop();
        host::Options options;
        options.headless = true;
        options.frameLimit = kFrameLimit;
        // The main loop hears of the game only through messages: the pointer moves on the grass every
        // few frames.
        std::string script;
        for (int64_t frame = 10; frame < kFrameLimit; frame += 5)
            script += std::to_string(frame) + " move 60 " + std::to_string(300 + frame) + "\n";
        std::string error;
        if (!host::ParseInputScript(script, "live refresh", &options.input, &error))
            state.SkipWithError(error.c_str());
        host::Start(options);
        host::headless::Reset();
        gAppFactoryHook = []() -> cJXApp* { return new LiveRefreshApp(); };
        gAppDestroyHook = [](cJXApp* app) { delete static_cast<LiveRefreshApp*>(app); };
        const int exitCode = FrameworkMain(cQLCmdLine(""));
        gAppFactoryHook = nullptr;
        gAppDestroyHook = nullptr;
        if (gFrameWork != nullptr) {
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
        host::Stop();
        if (exitCode != 0)
            state.SkipWithError("the game did not end cleanly");
    }
    if (!timing.measured) {
        state.SkipWithError("live mode never showed a selected person");
        for (auto _ : state) {
        }
        return;
    }
    const double mean = timing.seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["under_goal"] = mean < kGoalMilliseconds ? 1.0 : 0.0;
}

void BM_LiveModeRefresh(benchmark::State& state) {
    RunLiveRefresh(state, false);
}
BENCHMARK(BM_LiveModeRefresh)->Unit(benchmark::kMicrosecond);

void BM_LiveModeRefreshWithPersonPanelDrawn(benchmark::State& state) {
    RunLiveRefresh(state, true);
}
BENCHMARK(BM_LiveModeRefreshWithPersonPanelDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

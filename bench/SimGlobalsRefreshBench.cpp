// The simulation globals dialog hearing a tracer step (134) with no global changed, as it does at every
// step while the tracer runs the game (goal: under 0.1 ms, no value text written). Measured beside
// formatting the 32 values once, the least a refresh does.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "editor/app/EditorInGame.h"
#include "editor/live/CSimGlobalsDialog.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

constexpr double kGoalMilliseconds = 0.1;

void BM_SimGlobalsRefreshUnchanged(benchmark::State& state) {
    host::Options options;
    options.headless = true;
    host::Start(options);
    host::headless::Reset();
    gWinMgr->ResetState();
    cSimulator simulator;
    gCurrentSimulator = &simulator;
    CSimGlobalsDialog* dialog = StartEditorInGame() == 0 ? CSimGlobalsDialog::Open() : nullptr;
    if (dialog == nullptr) {
        state.SkipWithError("the globals dialog could not be opened");
        for (auto _ : state) {
        }
    } else {
        const int32_t written = dialog->GetRewriteCount();
        for (auto _ : state)
            Commander::Broadcast(kCmdTraceObjectRan, 0);
        state.counters["texts_written"] = dialog->GetRewriteCount() - written;
        state.counters["goal_ms"] = kGoalMilliseconds;
    }
    StopEditorInGame();
    gCurrentSimulator = nullptr;
    gWinMgr->ResetState();
    host::Stop();
}
BENCHMARK(BM_SimGlobalsRefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SimGlobalsRefreshLimitFormat(benchmark::State& state) {
    cSimulator simulator;
    char text[16];
    for (auto _ : state) {
        for (int16_t i = 0; i < cSimulator::kGlobalCount; ++i) {
            std::snprintf(text, sizeof text, "%d", simulator.GetGlobal(i));
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(BM_SimGlobalsRefreshLimitFormat)->Unit(benchmark::kMicrosecond);

}  // namespace

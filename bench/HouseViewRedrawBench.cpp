// The house view's frame over the sample lot in an 800 x 450 viewport (an 800 x 600 screen less the
// control panel): a full static redraw (goal under 8 ms) and an idle frame once every object has settled
// (goal under 0.3 ms). The "under_goal" counter is 1 when the mean time of one frame meets its goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/ViewedPlot.h"

namespace {

void Report(benchmark::State& state, double seconds, double goalMilliseconds) {
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = goalMilliseconds;
    state.counters["under_goal"] = mean < goalMilliseconds ? 1.0 : 0.0;
}

void BM_FullStaticRedraw(benchmark::State& state) {
    ViewedPlot viewed;
    if (!viewed.plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    viewed.Frame();
    double seconds = 0.0;
    for (auto _ : state) {
        viewed.plot.viewer->DamageAll();
        const auto start = std::chrono::steady_clock::now();
        viewed.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // How much of the picture the sprites covered: a redraw without its sprites would be no measure.
    IDirectDrawSurface* depth = viewed.device.surfaces[1];
    int64_t drawn = 0;
    for (int y = 0; y < depth->Height(); ++y)
        for (int x = 0; x < depth->Width(); ++x)
            drawn += depth->Row(y)[x] != 0xFFFF ? 1 : 0;
    state.counters["drawn_pixels"] = static_cast<double>(drawn);
    Report(state, seconds, 8.0);
}
BENCHMARK(BM_FullStaticRedraw)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    ViewedPlot viewed;
    if (!viewed.plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    // Objects stay dynamic for a second of the frame clock after they change, then settle into the static
    // layer; the clock stands still here, so they are settled as their time would.
    viewed.Frame();
    const std::vector<cXObject*> dynamic = viewed.plot.viewer->GetDynamicObjects();
    for (cXObject* object : dynamic)
        object->SetDrawLayer(0, false);
    for (int i = 0; i < 4; ++i)
        viewed.Frame();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        viewed.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["dynamic_objects"] = static_cast<double>(viewed.plot.viewer->GetDynamicObjects().size());
    Report(state, seconds, 0.3);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

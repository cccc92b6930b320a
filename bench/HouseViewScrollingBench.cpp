// The house view over the sample lot with its grass (800 x 450 viewport). A smooth-scrolling frame: the
// origin moves 4 pixels across and 2 down per frame, the picture is moved on the screen and only the
// exposed strips are drawn; moving the picture must pay, so its limit, measured in the same run, is half a
// full redraw of the same view. A zoom change with every table it rebuilds (the sprites' depth tables
// from the camera, their depth index, the lamps' shading tables of walls and floors): goal under 50 ms.
// "under_goal" is 1 when the mean meets the goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/ViewedPlot.h"
#include "view/lighting/ShadingTableManager.h"
#include "view/terrain/cTerrain.h"

namespace {

double MeanMilliseconds(double seconds, int64_t frames) {
    return seconds * 1000.0 / static_cast<double>(frames);
}

void BM_SmoothScrollFrame(benchmark::State& state) {
    ViewedPlot viewed;
    if (!viewed.plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    HouseViewer& viewer = *viewed.plot.viewer;
    cTerrain terrain(viewed.plot.house->GetWorld(), nullptr);
    viewer.SetTerrain(&terrain);
    viewed.Frame();

    // The limit: full redraws of the same view.
    constexpr int kFullFrames = 20;
    double fullSeconds = 0.0;
    for (int i = 0; i < kFullFrames; ++i) {
        viewer.DamageAll();
        const auto start = std::chrono::steady_clock::now();
        viewed.Frame();
        fullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    viewer.BeginSmoothScroll();
    int32_t x = 0;
    int32_t y = 0;
    viewer.GetScrollOrigin(x, y);
    const int32_t homeX = x;
    int32_t step = 4;
    double seconds = 0.0;
    for (auto _ : state) {
        // Back and forth over 200 pixels, staying inside the scroll bounds.
        if (x - homeX >= 200 || x - homeX <= -200)
            step = -step;
        x += step;
        y += step / 2;
        const auto start = std::chrono::steady_clock::now();
        viewer.SetScrollOrigin(x, y);
        viewed.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    viewer.EndSmoothScroll();
    viewer.SetTerrain(nullptr);
    const double full = MeanMilliseconds(fullSeconds, kFullFrames);
    const double mean = MeanMilliseconds(seconds, static_cast<int64_t>(state.iterations()));
    state.counters["full_redraw_ms"] = full;
    state.counters["goal_ms"] = full / 2.0;
    state.counters["under_goal"] = mean < full / 2.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_SmoothScrollFrame)->Unit(benchmark::kMillisecond);

void BM_ZoomChangeTables(benchmark::State& state) {
    ViewedPlot viewed;
    if (!viewed.plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    HouseViewer& viewer = *viewed.plot.viewer;
    // The lamps' tables exist once the lot is lit; each zoom change rebuilds them for the new zoom.
    if (!ShadingTableManager::Get().IsBuilt() && !ShadingTableManager::Get().Build(viewer.GetZoom())) {
        state.SkipWithError("the shading tables were not built");
        return;
    }
    // The first visit of each zoom also builds its depth tables, which the view keeps.
    int32_t zoom = viewer.GetZoom();
    double coldest = 0.0;
    for (int i = 0; i < 3; ++i) {
        zoom = zoom % 3 + 1;
        const auto start = std::chrono::steady_clock::now();
        viewer.SetZoom(zoom);
        coldest = std::max(coldest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double seconds = 0.0;
    for (auto _ : state) {
        zoom = zoom % 3 + 1;
        const auto start = std::chrono::steady_clock::now();
        viewer.SetZoom(zoom);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = MeanMilliseconds(seconds, static_cast<int64_t>(state.iterations()));
    state.counters["first_visit_ms"] = coldest;
    state.counters["goal_ms"] = 50.0;
    state.counters["under_goal"] = mean < 50.0 && coldest < 50.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_ZoomChangeTables)->Unit(benchmark::kMillisecond);

}  // namespace

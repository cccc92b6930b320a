// Filling a damage list with random rectangles on an 800x600 screen and merging it, at the default
// merge cost and at cost 0 (the house view's). The goal for 200 rectangles is under 1 ms: the
// "under_goal" counter is 1 when the mean time of one fill and merge meets it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "framework/gfx/XRDDamageList.h"

namespace {

constexpr double kGoalMilliseconds = 1.0;

void BM_MergeRandomRectangles(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const float kept = XRDDamageList::sDamageSetupParam;
    XRDDamageList::sDamageSetupParam = static_cast<float>(state.range(1));
    std::mt19937 random(1997);
    std::vector<JXRect> rects;
    for (int n = 0; n < count; ++n) {
        const int left = static_cast<int>(random() % 760);
        const int top = static_cast<int>(random() % 560);
        rects.push_back(
            JXRect{left, top, left + 4 + static_cast<int>(random() % 40), top + 4 + static_cast<int>(random() % 40)});
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        XRDDamageList list;
        for (const JXRect& r : rects)
            list.Add(r);
        list.Merge();
        benchmark::DoNotOptimize(list.Rects().data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    XRDDamageList::sDamageSetupParam = kept;
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["under_goal"] = mean < kGoalMilliseconds ? 1.0 : 0.0;
}
BENCHMARK(BM_MergeRandomRectangles)
    ->Args({200, 10000})
    ->Args({200, 0})
    ->Args({1024, 10000})
    ->Args({1024, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

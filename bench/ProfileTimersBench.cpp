// The profiling texts of 20 timers, refreshed every frame, against the limit of formatting the same
// numbers with snprintf alone (the goal: within twice that).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "resfile/timing/CycleStopwatch.h"
#include "resfile/timing/ProfileTimers.h"

namespace {

// Both benchmarks run 20 stopwatches once before the loop, so the numbers to format stay fixed
// while timing. One registers them and refreshes all the texts together, the other calls snprintf
// for each timer. Both count timers as items.
constexpr int kTimers = 20;

void BM_UpdateProfileTimerTexts(benchmark::State& state) {
    // Static, so that the pointers given to RegisterProfileTimer outlive the call. The library may
    // call this function several times, and clearing the timers first keeps the earlier ones from
    // piling up.
    static std::array<CycleStopwatch, kTimers> stopwatches;
    static std::array<std::string, kTimers> names;
    ClearProfileTimers();
    for (int i = 0; i < kTimers; ++i) {
        names[i] = "Timer " + std::to_string(i);
        stopwatches[i].Start();
        stopwatches[i].Stop();
        RegisterProfileTimer(names[i].c_str(), &stopwatches[i]);
    }
    for (auto _ : state) {
        UpdateProfileTimerTexts();
        benchmark::DoNotOptimize(GetProfileTimer(kTimers - 1).text.data());
    }
    ClearProfileTimers();
    state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_UpdateProfileTimerTexts);

void BM_UpdateProfileTimerTextsLimit_Snprintf(benchmark::State& state) {
    std::array<CycleStopwatch, kTimers> stopwatches;
    std::array<std::string, kTimers> names;
    for (int i = 0; i < kTimers; ++i) {
        names[i] = "Timer " + std::to_string(i);
        stopwatches[i].Start();
        stopwatches[i].Stop();
    }
    char text[256];
    for (auto _ : state) {
        for (int i = 0; i < kTimers; ++i) {
            // Microseconds times 0.001 gives milliseconds: 1500 is written as "1.50 ms".
            std::snprintf(text, sizeof text, "%s: %4.2f ms", names[i].c_str(),
                          stopwatches[i].GetMicroseconds() * 0.001);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTimers);
}
BENCHMARK(BM_UpdateProfileTimerTextsLimit_Snprintf);

}  // namespace

// Reading a running stopwatch, against the limit of one performance-counter query.
#include <benchmark/benchmark.h>

#include "framework/core/cQLStopwatch.h"
#include "host/Time.h"

namespace {

void BM_StopwatchRead(benchmark::State& state) {
    // Each registered Arg arrives here as state.range(0), so the two units are timed and reported
    // as separate runs.
    cQLStopwatch watch(static_cast<uint32_t>(state.range(0)));
    // Started once and not stopped, so the loop times reads of a running watch, not the cost of
    // starting it.
    watch.Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(watch.GetElapsed());
}
BENCHMARK(BM_StopwatchRead)->Arg(kStopwatchMicroseconds)->Arg(kStopwatchMilliseconds);

void BM_StopwatchReadLimit_PerformanceCounter(benchmark::State& state) {
    int64_t count = 0;
    for (auto _ : state) {
        QueryPerformanceCounter(&count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_StopwatchReadLimit_PerformanceCounter);

}  // namespace

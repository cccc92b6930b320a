// Recording a lap (one counter read and one store), against the limit of the counter read alone.
// Past the room of a period a stamp overwrites the last slot at the same cost, so the period is not
// closed inside the loop (pausing the timer would cost more than the lap).
#include <benchmark/benchmark.h>

#include "framework/platform/LapStopwatch.h"
#include "host/Time.h"

namespace {

void BM_LapRecord(benchmark::State& state) {
    LapStopwatch watch;
    for (auto _ : state)
        benchmark::DoNotOptimize(watch.RecordLap());
}
BENCHMARK(BM_LapRecord);

void BM_LapRecordLimit_PerformanceCounter(benchmark::State& state) {
    int64_t count = 0;
    for (auto _ : state) {
        QueryPerformanceCounter(&count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_LapRecordLimit_PerformanceCounter);

}  // namespace

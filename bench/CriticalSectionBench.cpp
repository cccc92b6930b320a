// Entering and leaving an uncontended critical section through cQLLock, against the limit of a plain
// std::mutex lock and unlock.
#include <benchmark/benchmark.h>

#include <mutex>

#include "framework/core/cQLCriticalSection.h"

namespace {

void BM_CriticalSectionEnterLeave(benchmark::State& state) {
    cQLCriticalSection section;
    for (auto _ : state) {
        cQLLock lock(&section);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CriticalSectionEnterLeave);

void BM_CriticalSectionLimit_StdMutex(benchmark::State& state) {
    std::mutex mutex;
    for (auto _ : state) {
        std::lock_guard lock(mutex);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CriticalSectionLimit_StdMutex);

}  // namespace

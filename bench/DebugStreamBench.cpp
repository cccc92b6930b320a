// Lines written to the debug stream per second (a full stream, so that every line also drops the
// oldest), against the limit of appending the same strings to a bounded deque.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "framework/platform/cJXDebugStreamW95.h"

namespace {

constexpr const char* kLine = "Service 1000 tick 123456: a line of typical length for the stream\n";

void BM_DebugStreamWriteText(benchmark::State& state) {
    cJXDebugStreamW95 stream;
    for (size_t i = 0; i < DebugLineLimit; ++i)
        stream.WriteText(kLine);
    for (auto _ : state)
        stream.WriteText(kLine);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebugStreamWriteText);

void BM_DebugStreamLimit_Deque(benchmark::State& state) {
    std::deque<std::string> lines(DebugLineLimit);
    const std::string line(kLine);
    for (auto _ : state) {
        lines.push_back(line);
        lines.pop_front();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DebugStreamLimit_Deque);

}  // namespace

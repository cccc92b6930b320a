// Adding an undo record to a full undo stack (the oldest dropped, the rest shifted, the change
// broadcast), against the limit of moving 256 pointers down by one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "view/tools/UndoManager.h"

namespace {

void BM_UndoManagerAddFull(benchmark::State& state) {
    // Twice the depth, each held here too, so that no record is deleted while the clock runs and each
    // one has left the stack before it comes round again.
    std::vector<Undoable> records(2 * UndoManager::kUndoDepth);
    for (Undoable& record : records) {
        record.AddReference();
        (void)record.Do();
    }
    {
        UndoManager manager;
        size_t next = 0;
        for (int i = 0; i < UndoManager::kUndoDepth; ++i)
            manager.Add(&records[next++]);
        for (auto _ : state) {
            manager.Add(&records[next]);
            next = (next + 1) % records.size();
        }
        benchmark::DoNotOptimize(manager.GetUndoCount());
    }
}
BENCHMARK(BM_UndoManagerAddFull);

void BM_UndoManagerAddFullLimit_Memmove(benchmark::State& state) {
    void* stack[UndoManager::kUndoDepth] = {};
    for (auto _ : state) {
        std::memmove(stack, stack + 1, sizeof(stack[0]) * (UndoManager::kUndoDepth - 1));
        stack[UndoManager::kUndoDepth - 1] = &state;
        benchmark::DoNotOptimize(stack);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UndoManagerAddFullLimit_Memmove);

}  // namespace

// Renumbering and deleting a global tree that 1000 trees call (goal: each under 1 s): every caller is
// found, changed and written back to its file. Measured beside one read of those 1000 trees, the least
// any scan costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchTempFolder.h"
#include "editor/trees/TreeCallers.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"

namespace {

// Times three jobs over a temporary file of one called tree and a thousand callers: reading every
// caller's last node, moving the calls to another id, and marking them invalid. The fixture writes
// all the trees before a Behavior is put over its file. Both changing benchmarks compare the
// scan's count of changed trees with the number of callers, so a pass that misses one reports an
// error.
constexpr int16_t kTrees = 1000;
constexpr int16_t kCalled = 256;
constexpr int16_t kNodesPerTree = 4;

// A global file whose trees 257.. each call tree 256 from their last node; tree 256 does one primitive.
class CallerFile {
public:
    CallerFile() {
        uint8_t path[256];
        CopyCStrToPStr255(folder.File("Global.iff").c_str(), path);
        (void)file.Create(path);
        (void)file.OpenPath(path);
        Put(kCalled, 2);
        for (int16_t i = 1; i <= kTrees; ++i)
            Put(static_cast<int16_t>(kCalled + i), kCalled);
        file.Update();
    }
    // The file is closed here because folder, declared after it, is destroyed first; left to the
    // members, the folder would go before the file.
    ~CallerFile() { (void)file.Close(); }

    IFFResFile file;

private:
    void Put(int16_t id, int16_t lastOpcode) {
        const int32_t size = kBehaviorHeaderSize + kBehaviorNodeSize * kNodesPerTree;
        MacHandle* h = NewHandle(size);
        std::memset(h->data, 0, static_cast<size_t>(size));
        const int16_t header[2] = {kBehaviorTreeMarker, kNodesPerTree};
        std::memcpy(h->data, header, sizeof header);
        for (int16_t n = 0; n < kNodesPerTree; ++n) {
            BehaviorTreeNode node{};
            // Nodes 0 to 2 do opcode 2 and lead to the next; node 3 takes lastOpcode and returns
            // true. A caller thus holds exactly one call, in its last node.
            node.opcode = n + 1 < kNodesPerTree ? int16_t{2} : lastOpcode;
            node.trueTarget = static_cast<int8_t>(n + 1 < kNodesPerTree ? n + 1 : kTreeReturnTrue);
            node.falseTarget = kTreeReturnFalse;
            std::memcpy(h->data + kBehaviorHeaderSize + kBehaviorNodeSize * n, &node, sizeof node);
        }
        uint8_t name[256];
        CopyCStrToPStr255(("Tree " + std::to_string(id)).c_str(), name);
        file.AddResource(h, TypeCode("BHAV"), id, name, 1);
    }

    BenchTempFolder folder;
};

void BM_ReadThousandTrees(benchmark::State& state) {
    CallerFile callers;
    Behavior behavior(nullptr, &callers.file, nullptr);
    for (auto _ : state) {
        int32_t calls = 0;
        for (int16_t i = 1; i <= kTrees; ++i)
            calls += behavior.GetNode(static_cast<int16_t>(kCalled + i), kNodesPerTree - 1)->opcode == kCalled ? 1 : 0;
        benchmark::DoNotOptimize(calls);
        // Inside the timed loop, so that each pass starts with no trees held over from the one
        // before.
        behavior.ForgetTrees();
    }
}
BENCHMARK(BM_ReadThousandTrees)->Unit(benchmark::kMillisecond);

void BM_ChangeIdOfATreeAThousandTreesCall(benchmark::State& state) {
    CallerFile callers;
    Behavior behavior(nullptr, &callers.file, nullptr);
    int16_t from = kCalled;
    for (auto _ : state) {
        // Passes alternate 256 to 4000 and 4000 to 256, so one file serves them all. 4000 lies
        // outside the ids in use, 256 to 1256, so it cannot be mistaken for a caller.
        const auto to = static_cast<int16_t>(from == kCalled ? 4000 : kCalled);
        TreeCallerScan scan;
        if (!RenumberCallers(&behavior, from, to, &scan) || scan.changedTrees != kTrees)
            state.SkipWithError("the callers were not renumbered");
        from = to;
    }
}
BENCHMARK(BM_ChangeIdOfATreeAThousandTreesCall)->Unit(benchmark::kMillisecond);

void BM_DeleteATreeAThousandTreesCall(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Invalidating uses the calls up, so each pass needs a new file. It is held by pointer so
        // that it can be destroyed while the clock is stopped, not at the end of the scope.
        auto callers = std::make_unique<CallerFile>();
        Behavior behavior(nullptr, &callers->file, nullptr);
        state.ResumeTiming();
        TreeCallerScan scan;
        if (!InvalidateCallers(&behavior, kCalled, &scan) || scan.changedTrees != kTrees)
            state.SkipWithError("the callers were not marked invalid");
        state.PauseTiming();
        callers.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteATreeAThousandTreesCall)->Unit(benchmark::kMillisecond);

}  // namespace

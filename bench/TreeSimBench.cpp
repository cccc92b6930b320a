// The behaviour-tree machine's stepping rate on a loop of Expression-like nodes, and tree lookups.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeSim.h"

namespace {

// Each node adds to a local and always succeeds, as an Expression primitive does.
class ExpressionSim : public TreeSim {
public:
    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override {
        CountPrimitive();
        frame->locals[node->operands[0] & 3] += node->operands[1];
        return kPrimTrue;
    }
    void ReportError(int16_t) override {}
};

struct BenchFile {
    std::string path = (std::filesystem::temp_directory_path() / "tovis-treesim-bench").string();
};

// A 16-node tree looping on itself; the last node yields every `loops` rounds by the slice bound.
void PutTree(IFFResFile& file, int16_t id) {
    const int16_t count = 16;
    std::vector<uint8_t> b(12 + 12 * count, 0);
    const int16_t marker = -32768;
    std::memcpy(b.data(), &marker, 2);
    std::memcpy(b.data() + 2, &count, 2);
    for (int16_t n = 0; n < count; ++n) {
        uint8_t* p = b.data() + 12 + 12 * n;
        const int16_t opcode = 2;
        const int16_t operands[4] = {static_cast<int16_t>(n), 1, 0, 0};
        std::memcpy(p, &opcode, 2);
        p[2] = static_cast<uint8_t>((n + 1) % count);
        p[3] = static_cast<uint8_t>(-3);
        std::memcpy(p + 4, operands, 8);
    }
    MacHandle* h = NewHandle(static_cast<int32_t>(b.size()));
    std::memcpy(h->data, b.data(), b.size());
    uint8_t name[1] = {0};
    file.AddResource(h, TypeCode("BHAV"), id, name, 1);
}

void BM_TreeSimSteps(benchmark::State& state) {
    const std::string path = BenchFile().path + "-steps.iff";
    IFFResFile file;
    uint8_t pathName[256];
    CopyCStrToPStr255(path.c_str(), pathName);
    std::filesystem::remove(path);  // left by an interrupted run
    if (file.Create(pathName) != 0 || file.OpenPath(pathName) != 0) {
        state.SkipWithError("the tree file cannot be made");
        return;
    }
    PutTree(file, 256);
    Behavior behavior(nullptr, &file, nullptr);
    ExpressionSim sim;
    const int32_t steps = 10000;
    int64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.ResetToTree(&behavior, 256);
        sim.SetStepLimits(steps, steps);
        state.ResumeTiming();
        // The slice ends on the step bound (the machine's own error), after exactly `steps` nodes.
        benchmark::DoNotOptimize(sim.RunSlice(0, false));
        total += steps;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    (void)file.Close();  // the file is removed next
    std::filesystem::remove(path);
}
BENCHMARK(BM_TreeSimSteps);

void BM_BehaviorGetTree(benchmark::State& state) {
    const std::string path = BenchFile().path + "-lookup.iff";
    IFFResFile file;
    uint8_t pathName[256];
    CopyCStrToPStr255(path.c_str(), pathName);
    std::filesystem::remove(path);  // left by an interrupted run
    if (file.Create(pathName) != 0 || file.OpenPath(pathName) != 0) {
        state.SkipWithError("the tree file cannot be made");
        return;
    }
    for (int16_t id = 256; id < 256 + 300; ++id) {
        PutTree(file, id);
    }
    Behavior behavior(nullptr, &file, nullptr);
    int16_t id = 256;
    for (auto _ : state) {
        // Alternate ids so that the one-entry memo does not answer every lookup.
        benchmark::DoNotOptimize(behavior.GetTree(id));
        id = static_cast<int16_t>(id == 555 ? 256 : id + 1);
    }
    (void)file.Close();  // the file is removed next
    std::filesystem::remove(path);
}
BENCHMARK(BM_BehaviorGetTree);

}  // namespace

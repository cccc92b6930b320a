// The simulator's tick on a plot of 150 objects running small trees (goal: 60 ticks under 5 ms),
// against a plain loop giving the same objects the same slices.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/Behavior.h"
#include "sim/world/cFixedWorld.h"

namespace {

// Runs 150 objects through small behaviour trees for 60 ticks, once through the simulator and once
// by calling RunSlice on the objects directly; the difference is the simulator's own cost.
// BenchPlot writes the two trees to a temporary resource file, opens a Behavior on it and starts
// its objects on tree 256. Their primitive nodes arrive in BenchObject::ExecutePrimitive, which
// adds to a local or ends the slice. Both benchmarks build their own plot and check Ready before
// running anything.
constexpr int kObjects = 150;
constexpr int kTicks = 60;

enum : int16_t { kAdd = 1, kYield = 2 };

// Adds to a local as an Expression does; kYield ends the slice once, then moves on.
class BenchObject : public cXObject {
public:
    using cXObject::cXObject;
    int32_t ExecutePrimitive(TreeStackFrame* frame, BehaviorTreeNode* node) override {
        CountPrimitive();
        if (node->opcode == kYield) {
            // On the first visit the state is 0, so the node yields and leaves it at 1; when the
            // next slice comes back to the node, it returns true and control moves on.
            return frame->primitiveState++ == 0 ? kPrimYield : kPrimTrue;
        }
        // The mask keeps the index within locals 0 to 3. PutTree stores the node's own number and
        // 1 as operands, so node 2 adds 1 to local 2.
        frame->locals[node->operands[0] & 3] += node->operands[1];
        return kPrimTrue;
    }
};

struct Node {
    int16_t opcode;
    int8_t trueTarget;
};

// Lays out a 12-byte header, holding the marker and the node count, and then 12 bytes per node:
// opcode at 0, true target at 2, false target at 3, four operand words from 4. Six nodes take 12 +
// 72 = 84 bytes.
void PutTree(IFFResFile& file, int16_t id, const std::vector<Node>& nodes) {
    const auto count = static_cast<int16_t>(nodes.size());
    std::vector<uint8_t> b(12 + 12 * nodes.size(), 0);
    const int16_t marker = -32768;
    std::memcpy(b.data(), &marker, 2);
    std::memcpy(b.data() + 2, &count, 2);
    for (int16_t n = 0; n < count; ++n) {
        uint8_t* p = b.data() + 12 + 12 * n;
        const int16_t operands[4] = {n, 1, 0, 0};
        std::memcpy(p, &nodes[static_cast<size_t>(n)].opcode, 2);
        p[2] = static_cast<uint8_t>(nodes[static_cast<size_t>(n)].trueTarget);
        p[3] = static_cast<uint8_t>(-3);
        std::memcpy(p + 4, operands, 8);
    }
    MacHandle* h = NewHandle(static_cast<int32_t>(b.size()));
    std::memcpy(h->data, b.data(), b.size());
    uint8_t name[1] = {0};
    file.AddResource(h, TypeCode("BHAV"), id, name, 1);
}

// A plot of 150 objects, each running: four additions, a call of a two-node tree, then a yield.
class BenchPlot {
public:
    BenchPlot() : world_(16) {
        path_ = (std::filesystem::temp_directory_path() / "tovis-simulator-bench.iff").string();
        uint8_t pathName[256];
        CopyCStrToPStr255(path_.c_str(), pathName);
        std::filesystem::remove(path_);  // left by an interrupted run
        // If Create fails, OpenPath isn't tried. The outcome is just stored here, so a user of the
        // plot has to ask Ready first.
        ready_ = file_.Create(pathName) == 0 && file_.OpenPath(pathName) == 0;
        // Nodes 0 to 3 add, node 4 calls tree 257 and goes on to node 5, and node 5 yields and
        // then leads back to 0. The loop has no end of its own, so the yield is what gives the
        // slice back.
        PutTree(file_, 256, {{kAdd, 1}, {kAdd, 2}, {kAdd, 3}, {kAdd, 4}, {257, 5}, {kYield, 0}});
        PutTree(file_, 257, {{kAdd, 1}, {kAdd, -2}});
        behavior_ = std::make_unique<Behavior>(nullptr, &file_, nullptr);

        handle_ = NewHandle(ObjectDefinitionData::kSize);
        // Zeroed first, so that every field but the type set below has a known value.
        std::memset(handle_->data, 0, ObjectDefinitionData::kSize);
        definition_.data.SetHandle(handle_);
        definition_.data.SetWord(ObjectDefinitionData::kType, 4);

        module_.SetWorld(&world_);
        module_.SetSimulator(&simulator_);
        // The simulator is reset on a module that already has its world and simulator but no
        // objects yet.
        simulator_.Reset(&module_);
        for (int i = 0; i < kObjects; ++i) {
            auto* object = new BenchObject(&definition_, &module_);
            object->InitFromDefinition();
            module_.AddObject(object, 0);
            object->SetActive(1);
            object->ResetToTree(behavior_.get(), 256);
            objects_.push_back(object);
        }
    }
    // The order matters: the module is cleared while the definition and the behaviour its objects
    // were given still exist, the definition lets go of the handle before it is disposed, and the
    // behaviour goes before the file it was built on is closed.
    ~BenchPlot() {
        module_.Clear();
        definition_.data.SetHandle(nullptr);
        DisposeHandle(handle_);
        behavior_.reset();
        (void)file_.Close();  // the file is removed next
        std::filesystem::remove(path_);
    }
    // A copy would dispose the same handle and remove the same file a second time.
    BenchPlot(const BenchPlot&) = delete;
    BenchPlot& operator=(const BenchPlot&) = delete;

    // The trees' file could be made: without it the objects would run nothing.
    bool Ready() const { return ready_; }
    cSimulator& Simulator() { return simulator_; }
    const std::vector<cXObject*>& Objects() const { return objects_; }

private:
    std::string path_;
    bool ready_ = false;
    IFFResFile file_;
    std::unique_ptr<Behavior> behavior_;
    MacHandle* handle_ = nullptr;
    ObjectDefinition definition_;
    cFixedWorld world_;
    ObjectModule module_;
    cSimulator simulator_;
    // Borrowed pointers in the order of adding, for the plain loop; they are not to be used once
    // the module is cleared.
    std::vector<cXObject*> objects_;
};

void BM_SimulatorTick60(benchmark::State& state) {
    BenchPlot plot;
    if (!plot.Ready()) {
        state.SkipWithError("the tree file cannot be made");
        return;
    }
    for (auto _ : state) {
        // One iteration is the full 60 ticks, so the reported time compares directly with the
        // goal.
        for (int t = 0; t < kTicks; ++t) {
            benchmark::DoNotOptimize(plot.Simulator().Tick(nullptr));
        }
    }
    // The library divides this total by the elapsed time: 100 iterations count as 6000 ticks.
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTicks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorTick60)->Unit(benchmark::kMillisecond);

// The floor: the same slices with no clock, seed swap, broadcasts or end-of-tick work.
void BM_PlainSlices60(benchmark::State& state) {
    BenchPlot plot;
    if (!plot.Ready()) {
        state.SkipWithError("the tree file cannot be made");
        return;
    }
    // Runs on across iterations, so the objects never see time go backwards; within one tick they
    // all get the same value.
    int32_t now = 0;
    for (auto _ : state) {
        for (int t = 0; t < kTicks; ++t) {
            for (cXObject* object : plot.Objects()) {
                benchmark::DoNotOptimize(object->RunSlice(now, false));
            }
            ++now;
        }
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTicks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainSlices60)->Unit(benchmark::kMillisecond);

}  // namespace

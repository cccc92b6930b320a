// The resource browser's tree of a file of 2000 resources (goal: under 200 ms), and the hex viewer's
// dump of a 1 MB resource laid out for showing (goal: under 100 ms). The limit each runs against is
// copying the same bytes once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/browsers/HexDumpText.h"
#include "editor/browsers/ResourceTreeItems.h"
#include "framework/gfx/controls/cJXTextDumpWindow.h"
#include "framework/gfx/controls/cJXTreeListWindow.h"
#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"

namespace {

// Builds the editor's resource tree and the hex viewer's text over and over, and sets each beside
// a memcpy of as many bytes as the view was made from. The input is made before the timed loops,
// while the tree list and the text window are made inside them, so an iteration pays for
// constructing, filling and destroying its view. The resource file is shared through a
// function-level static.
constexpr int kResources = 2000;
constexpr int kDumpBytes = 1 << 20;

// 2000 resources of 20 types, 64 bytes each.
MemoryResFile& TwoThousandResources() {
    static MemoryResFile file;
    static bool made = false;
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count; without this flag each call would add another 2000 resources to the static
    // file.
    if (!made) {
        const std::vector<uint8_t> bytes(64, 0x5A);
        for (int i = 0; i < kResources; ++i) {
            // Resource 45 gets the base code plus 5 and the id 45, so each of the 20 types ends up
            // with 100 resources.
            const uint32_t type = TypeCode("DT00") + static_cast<uint32_t>(i % 20);
            file.Add(type, static_cast<int16_t>(i), "resource " + std::to_string(i), bytes.data(), bytes.size(), true);
        }
        made = true;
    }
    return file;
}

void BM_ResourceTreeOf2000(benchmark::State& state) {
    MemoryResFile& file = TwoThousandResources();
    for (auto _ : state) {
        cJXTreeListWindow tree;
        AddResourceItems(tree, &file);
        benchmark::DoNotOptimize(tree.GetCount());
    }
}
BENCHMARK(BM_ResourceTreeOf2000)->Unit(benchmark::kMillisecond);

void BM_ResourceTreeLimitCopy(benchmark::State& state) {
    const std::vector<uint8_t> from(static_cast<size_t>(kResources) * 64, 0x5A);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy as a dead
        // store.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResourceTreeLimitCopy)->Unit(benchmark::kMillisecond);

void BM_HexDumpOf1MB(benchmark::State& state) {
    std::vector<uint8_t> bytes(kDumpBytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    for (auto _ : state) {
        cJXTextDumpWindow view;
        view.SetText(HexDumpText(bytes.data(), kDumpBytes));
        benchmark::DoNotOptimize(view.GetLineCount());
    }
}
BENCHMARK(BM_HexDumpOf1MB)->Unit(benchmark::kMillisecond);

void BM_HexDumpLimitCopy(benchmark::State& state) {
    const std::vector<uint8_t> from(kDumpBytes, 1);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HexDumpLimitCopy)->Unit(benchmark::kMillisecond);

}  // namespace

// The wall and floor tools' drags over an empty plot. Goals: a wall drag event (restart, revert, refill of
// the 32 KB walls copy, a walk of 60 corners, the wall display rebuilt) under 50 us plus the walk, measured
// beside memcpy and memcmp of the same 32 KB; a floor drag that re-lays about 3800 tiles under 2 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/tools/ToolSet.h"
#include "game/tools/cNewFloorTool.h"
#include "game/tools/cNewWallTool.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"

namespace {

constexpr size_t kWallsBytes = 64 * 64 * 8;

struct BuildScene {
    House house;
    ToolSet* tools = nullptr;

    BuildScene() {
        house.Create();
        tools = new ToolSet(&house);
        gCurrentSimulator = house.GetSimulator();
        house.GetSimulator()->SetFunds(100000000);
    }
};

BuildScene& Scene() {
    static BuildScene scene;
    return scene;
}

void BM_WallDragEventOf60Corners(benchmark::State& state) {
    BuildScene& scene = Scene();
    cNewWallTool tool(&scene.tools->GetUndoManager());
    tool.MouseDown(30 * 16, 2 * 16, 0, ToolEvent::At(400, 300));
    int32_t end = 62;
    for (auto _ : state) {
        // Between two ends, so that every event is news to the tool.
        end = end == 62 ? 61 : 62;
        tool.MouseDrag(30 * 16, end * 16, 0, ToolEvent::At(400 + end, 300));
    }
    tool.MouseUp(30 * 16, end * 16, 0, ToolEvent::At(400, 300));
    scene.tools->GetUndoManager().Undo();
    (void)tool.CommitCost();
}
BENCHMARK(BM_WallDragEventOf60Corners)->Unit(benchmark::kMicrosecond);

void BM_Memcpy32K(benchmark::State& state) {
    std::vector<uint8_t> from(kWallsBytes, 7);
    std::vector<uint8_t> to(kWallsBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kWallsBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy32K)->Unit(benchmark::kMicrosecond);

void BM_Memcmp32K(benchmark::State& state) {
    std::vector<uint8_t> a(kWallsBytes, 7);
    std::vector<uint8_t> b(kWallsBytes, 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcmp(a.data(), b.data(), kWallsBytes));
    }
}
BENCHMARK(BM_Memcmp32K)->Unit(benchmark::kMicrosecond);

// One iteration: a step back toward the start, which clears the record and re-lays 62 x 61 tiles, then
// a step out again, which lays the last row.
void BM_FloorDragRelaying3800Tiles(benchmark::State& state) {
    BuildScene& scene = Scene();
    cNewFloorTool tool(&scene.tools->GetUndoManager());
    tool.SetParameter(1);
    tool.MouseDown(1 * 16 + 8, 1 * 16 + 8, 0, ToolEvent::At(0, 0));
    tool.MouseDrag(62 * 16 + 8, 62 * 16 + 8, 0, ToolEvent::At(0, 0));
    for (auto _ : state) {
        tool.MouseDrag(61 * 16 + 8, 62 * 16 + 8, 0, ToolEvent::At(0, 0));
        tool.MouseDrag(62 * 16 + 8, 62 * 16 + 8, 0, ToolEvent::At(0, 0));
    }
    tool.MouseUp(62 * 16 + 8, 62 * 16 + 8, 0, ToolEvent::At(0, 0));
    scene.tools->GetUndoManager().Undo();
    (void)tool.CommitCost();
}
BENCHMARK(BM_FloorDragRelaying3800Tiles)->Unit(benchmark::kMillisecond);

}  // namespace

// The terrain and wallpaper tools on an empty plot: one smoothing drag event (the capture of the
// terrain, seven smoothing passes and the cost) under 1 ms; papering a room of 80 faces with Shift, and a
// drag over a face on every tile of the plot, under 2 ms each. "under_goal" is 1 when the mean meets it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/tools/ToolIds.h"
#include "game/tools/ToolSet.h"
#include "game/tools/cNewWallpaperTool.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/world/TileWalls.h"
#include "sim/world/cRotatableWorld.h"

namespace {

// A plot with its tool set and plenty of money.
struct Plot {
    // The house must be created before its simulator is fetched and published in the global; the
    // funds then go in through that global.
    Plot() {
        house.Create();
        gCurrentSimulator = house.GetSimulator();
        gCurrentSimulator->SetFunds(100000000);
    }
    // Runs before the members are destroyed, so the global is already null when the house goes
    // away.
    ~Plot() { gCurrentSimulator = nullptr; }
    // Reads the tile's walls, ORs in the new side and writes them back, so a tile can collect
    // several sides: in the paper room, tile (10, 10) ends with both its X-minus and Y-minus
    // walls.
    void AddWall(int x, int y, int32_t side) {
        TileWalls walls = house.GetWorld()->GetTileWalls(x, y);
        walls.flags |= static_cast<uint32_t>(side);
        house.GetWorld()->SetTileWalls(x, y, walls);
    }
    House house;
    // Declared after the house so that it is built on a constructed house and destroyed before it.
    ToolSet tools{&house};
};

// Takes the summed seconds of the timed sections, so call it after the loop, when the iteration
// count is final. For example, 0.05 s over 100 iterations is a mean of 0.5 ms; a mean equal to the
// goal does not count as under it.
void Report(benchmark::State& state, double seconds, double goalMilliseconds) {
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = goalMilliseconds;
    state.counters["under_goal"] = mean < goalMilliseconds ? 1.0 : 0.0;
}

ToolEvent Event(uint16_t modifiers = 0) {
    return ToolEvent::At(0, 0, modifiers);
}

void BM_SmoothingDragEvent(benchmark::State& state) {
    Plot plot;
    SetRandomSeed(5);
    cTool* tool = plot.tools.SelectById(kToolAvgUpDirt, 0);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Tiles are 16 units wide and the 8 lands in the middle: the press is at 488, the centre
        // of tile 30, and the drag goes one tile on along both axes, to 504.
        tool->MouseDown(30 * 16 + 8, 30 * 16 + 8, 0, Event());
        tool->MouseDrag(31 * 16 + 8, 31 * 16 + 8, 0, Event());
        // The clock stops before the release, so the goal covers only press and drag; the
        // benchmark's own time still includes the release, commit and undo.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        tool->MouseUp(0, 0, 0, Event());
        tool->CommitCost();
        // Takes the edit back so that the next iteration starts from the same ground.
        plot.tools.GetUndoManager().Undo();
    }
    Report(state, seconds, 1.0);
}
BENCHMARK(BM_SmoothingDragEvent)->Unit(benchmark::kMicrosecond);

void BM_PaperRoom(benchmark::State& state) {
    Plot plot;
    // A 20 x 20 room: 80 inner faces.
    for (int i = 10; i < 30; ++i) {
        plot.AddWall(10, i, kWallSideXMinus);
        plot.AddWall(29, i, kWallSideXPlus);
        plot.AddWall(i, 10, kWallSideYMinus);
        plot.AddWall(i, 29, kWallSideYPlus);
    }
    // Rooms are worked out once, after the last wall is in place and before the tool is used.
    plot.house.GetWorld()->ComputeRooms();
    cNewWallpaperTool tool(&plot.tools.GetUndoManager());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Presses at (248, 168), inside tile (15, 10), which carries one of the room's Y-minus
        // walls.
        tool.MouseDown(15 * 16 + 8, 10 * 16 + 8, 0, Event(ToolEvent::kShift));
        // Here the release falls inside the timed section, unlike in the smoothing benchmark.
        tool.MouseUp(15 * 16 + 8, 10 * 16 + 8, 0, Event(ToolEvent::kShift));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        tool.CommitCost();
        plot.tools.GetUndoManager().Undo();
    }
    Report(state, seconds, 2.0);
}
BENCHMARK(BM_PaperRoom)->Unit(benchmark::kMicrosecond);

void BM_DragOverEveryFace(benchmark::State& state) {
    Plot plot;
    // One X-minus face on each of 62 x 62 tiles, 3844 in all.
    for (int x = 1; x <= 62; ++x) {
        for (int y = 1; y <= 62; ++y)
            plot.AddWall(x, y, kWallSideXMinus);
    }
    cNewWallpaperTool tool(&plot.tools.GetUndoManager());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tool.MouseDown(1 * 16 + 8, 1 * 16 + 8, 0, Event());
        // The outer counter is passed as the second coordinate, so the drag sweeps along the first
        // one; the range is square, so it still passes over each walled tile once.
        for (int x = 1; x <= 62; ++x) {
            for (int y = 1; y <= 62; ++y)
                tool.MouseDrag(y * 16 + 8, x * 16 + 8, 0, Event());
        }
        tool.MouseUp(62 * 16 + 8, 62 * 16 + 8, 0, Event());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        tool.CommitCost();
        plot.tools.GetUndoManager().Undo();
    }
    Report(state, seconds, 2.0);
}
BENCHMARK(BM_DragOverEveryFace)->Unit(benchmark::kMicrosecond);

}  // namespace

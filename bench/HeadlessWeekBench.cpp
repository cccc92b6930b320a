// A game week (302,400 ticks) of the sample household: the whole program, headless, at top speed (goal:
// under 2.5 s), beside the same week with the house view not drawn, the simulation's own limit (goal:
// the whole program within 4 times it). The key '4' a few frames in sets speed 4, one tick a
// millisecond, so each frame of the manual clock's 1/60 s brings about 17 ticks; the run ends after
// the frames of a week.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchDataCopy.h"
#include "game/app/AppEntry.h"
#include "game/view/cXRDTovisView.h"
#include "host/Headless.h"
#include "host/Host.h"
#include "host/InputScript.h"

namespace {

constexpr int64_t kTicksInAWeek = 7 * 24 * 60 * 30;           // 30 ticks a game minute
constexpr int64_t kWeekFrames = kTicksInAWeek * 6 / 100 + 6;  // 1000/60 ms a frame, plus the frames before '4'

// The house view drawn or not for as long as it lives.
class HouseDrawing {
public:
    explicit HouseDrawing(bool drawing) { cXRDTovisView::SetDrawingHouse(drawing); }
    ~HouseDrawing() { cXRDTovisView::SetDrawingHouse(true); }
    HouseDrawing(const HouseDrawing&) = delete;
    HouseDrawing& operator=(const HouseDrawing&) = delete;
};

void RunWeek(benchmark::State& state, bool drawing) {
    const HouseDrawing houseDrawing(drawing);
    std::vector<host::InputEvent> input;
    std::string error;
    if (!host::ParseInputScript("5 key 4\n", "speed 4", &input, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int exitCode = 0;
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const BenchDataCopy copy("tovis-headless-week-bench");
        host::Stop();
        host::Options options;
        options.headless = true;
        options.frameLimit = kWeekFrames;
        options.input = input;
        host::Start(options);
        host::headless::Reset();
        state.ResumeTiming();
        char commandLine[1] = {0};
        exitCode = WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOW);
        state.PauseTiming();
        host::Stop();
        // What the plot reached: "N objects, T ticks, E behaviour errors".
        const std::string plot = GetPlotReached();
        const size_t objects = plot.find("objects, ");
        if (objects != std::string::npos)
            ticks = std::strtol(plot.c_str() + objects + 9, nullptr, 10);
        state.ResumeTiming();
    }
    if (exitCode != 0)
        state.SkipWithError("the game did not end cleanly");
    state.counters["frames"] = static_cast<double>(kWeekFrames);
    state.counters["ticks"] = static_cast<double>(ticks);
}

void BM_HeadlessGameWeek(benchmark::State& state) {
    RunWeek(state, true);
}
BENCHMARK(BM_HeadlessGameWeek)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

void BM_HeadlessGameWeekSimulationOnly(benchmark::State& state) {
    RunWeek(state, false);
}
BENCHMARK(BM_HeadlessGameWeekSimulationOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

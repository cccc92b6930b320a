// The ground: a screen of zoom-3 tiles drawn with their grass blades, against a plain fill of the same
// area in the same run (goal: within 4 times the fill), and the ground renderer's rebuild of its shade,
// vertex and colour tables with the blade field of a new zoom (goal under 50 ms). The "under_goal"
// counter is 1 when the goal is met. The fill writes both buffers whole, a little more than the tiles
// cover, each value one byte twice so that both are a memset: a loop of the compiler's own ran at half
// speed or full with nothing but where its few instructions fell in the code, and moved the goal with it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchGameColors.h"
#include "sim/world/cRotatableWorld.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/house/HouseViewer.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/terrain/GouraudSwatch.h"

namespace {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 512;
constexpr int32_t kZoom = 3;

// A buffer pair as the blit target, the whole of it the clip, for as long as it lives.
struct GroundBuffers {
    std::vector<uint16_t> colour = std::vector<uint16_t>(static_cast<size_t>(kWidth) * kHeight);
    std::vector<uint16_t> depth = std::vector<uint16_t>(static_cast<size_t>(kWidth) * kHeight);
    SpriteBlitTarget saved = GetSpriteBlitTarget();
    MacRect savedClip = SpriteClipRect();

    GroundBuffers() {
        SpriteBlitTarget& target = GetSpriteBlitTarget();
        target.colour = colour.data();
        target.colourPitch = kWidth * 2;
        target.depth = depth.data();
        target.depthPitch = kWidth * 2;
        target.width = kWidth;
        target.height = kHeight;
        SpriteClipRect() = MacRect{0, 0, kHeight, kWidth};
    }
    ~GroundBuffers() {
        GetSpriteBlitTarget() = saved;
        SpriteClipRect() = savedClip;
    }
};

struct GrassLot {
    BenchGameColors colours;
    cRotatableWorld world{64};
    HouseViewer viewer;

    GrassLot() {
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y)
                *world.Grass().Cell(x, y) = static_cast<uint8_t>(static_cast<int8_t>((x * 7 + y * 13) % 200 - 60));
        }
    }
};

bool Ready(benchmark::State& state, cColorSwatch& swatch, GrassLot& lot) {
    swatch.SetWorld(&lot.world);
    if (swatch.Init() != 0)
        return true;
    state.SkipWithError("the swatch did not initialise");
    return false;
}

// The tiles of a zoom-3 screen, 128 x 64 pixels each, covering the buffer's rows in staggered rows.
void DrawScreen(cColorSwatch& swatch, ViewDrawContext& context) {
    const int32_t width = 16 << kZoom;
    const int32_t height = 8 << kZoom;
    for (int32_t row = 0; row < 2 * kHeight / height - 1; ++row) {
        const int32_t shift = (row & 1) * width / 2;
        for (int32_t column = 0; column + 1 < kWidth / width; ++column) {
            const int32_t tileX = 10 + column + row / 2;
            const int32_t tileY = 10 + row / 2 + (row & 1) - column + 20;
            swatch.PrepareTile(context, tileX, tileY, 0);
            swatch.DrawTile(column * width + shift, row * height / 2 + height / 2, 0, kZoom);
        }
    }
}

void BM_TerrainZoomThreeWithBlades(benchmark::State& state) {
    GrassLot lot;
    GroundBuffers buffers;
    cColorSwatch swatch;
    if (!Ready(state, swatch, lot))
        return;
    swatch.fEnableBladeGrass = state.range(0) != 0 ? 1 : 0;
    ViewDrawContext context(lot.viewer);
    context.zoom = kZoom;
    DrawScreen(swatch, context);
    double terrain = 0.0;
    double fill = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        DrawScreen(swatch, context);
        terrain += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        std::fill(buffers.colour.begin(), buffers.colour.end(), uint16_t{0x2323});
        std::fill(buffers.depth.begin(), buffers.depth.end(), uint16_t{0x7777});
        benchmark::DoNotOptimize(buffers.colour.data());
        benchmark::DoNotOptimize(buffers.depth.data());
        fill += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ratio = fill > 0.0 ? terrain / fill : 0.0;
    const double perIteration = 1e6 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["terrain_us"] = terrain * perIteration;
    state.counters["fill_us"] = fill * perIteration;
    state.counters["fill_ratio"] = ratio;
    state.counters["goal_ratio"] = 4.0;
    state.counters["under_goal"] = ratio < 4.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_TerrainZoomThreeWithBlades)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GroundTablesAfterZoomChange(benchmark::State& state) {
    GrassLot lot;
    GroundBuffers buffers;
    cColorSwatch swatch;
    if (!Ready(state, swatch, lot))
        return;
    int32_t zoom = 1;
    double seconds = 0.0;
    for (auto _ : state) {
        zoom = zoom % 3 + 1;
        ViewDrawContext context(lot.viewer);
        context.zoom = zoom;
        const auto start = std::chrono::steady_clock::now();
        swatch.Rebuild();
        swatch.PrepareTile(context, 20, 20, 0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = 50.0;
    state.counters["under_goal"] = mean < 50.0 ? 1.0 : 0.0;
}
BENCHMARK(BM_GroundTablesAfterZoomChange)->Unit(benchmark::kMillisecond);

}  // namespace

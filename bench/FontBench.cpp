// Text: drawing a line of 80 characters from a rasterised font (a run of keyed glyph blits; goal:
// well under a millisecond, so that a screen of text costs little of a frame), and rasterising one
// font of 256 glyphs (done once per font; goal: a few milliseconds).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "host/DirectDraw.h"

namespace {

void EnsureDirectDraw() {
    if (GetDirectDraw() == nullptr) {
        IDirectDraw* directDraw = nullptr;
        DirectDrawCreate(nullptr, &directDraw, nullptr);
        SetDirectDraw(directDraw);
    }
}

void BM_DrawText80(benchmark::State& state) {
    EnsureDirectDraw();
    cJXFont font(1, 15, 0, 0xFFFF);
    if (!font.Create()) {
        state.SkipWithError("the font cannot be rasterised");
        return;
    }
    cJXBuffer target;
    target.Init(800, 600, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false);
    const std::string line = "The quick brown fox jumps over the lazy dog, then naps under the old oak trees. ";
    const auto count = static_cast<int32_t>(line.size());
    for (auto _ : state) {
        font.DrawText(&target, 10, 100, line.data(), count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_DrawText80);

void BM_RasteriseFont(benchmark::State& state) {
    EnsureDirectDraw();
    for (auto _ : state) {
        cJXFont font(0, 16, 0, 0xFFFF);
        benchmark::DoNotOptimize(font.Create());
    }
}
BENCHMARK(BM_RasteriseFont)->Unit(benchmark::kMillisecond);

}  // namespace

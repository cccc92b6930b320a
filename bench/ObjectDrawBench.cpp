// Every object of the sample lot drawn as the house view draws it (draw group, group, sprites, what the
// objects hold), at zoom 3 into an 800 x 600 screen, against its limit: the same sprite draws made
// straight through the sprite sets. The draw groups are fetched once per definition, so the objects'
// own work is small beside their sprites (goal: within 1.5x of the limit).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/SampleLotPlot.h"
#include "view/drawing/ViewDrawContext.h"
#include "view/sprites/SpriteDrawLog.h"
#include "view/sprites/SpriteSet.h"

namespace {

void BM_DrawSampleLotObjects(benchmark::State& state) {
    SamplePlot plot;
    if (!plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(plot.DrawObjects());
    }
}
BENCHMARK(BM_DrawSampleLotObjects)->Unit(benchmark::kMicrosecond);

// The limit: the sprite draws one pass makes, recorded once and made straight through the sets.
void BM_DrawSampleLotSpritesOnly(benchmark::State& state) {
    SamplePlot plot;
    if (!plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    SpriteDrawLog::Clear();
    SpriteDrawLog::SetRecording(true);
    plot.DrawObjects();
    SpriteDrawLog::SetRecording(false);
    const std::vector<SpriteDrawRecord> draws = SpriteDrawLog::Records();
    SpriteDrawLog::Clear();
    ViewDrawContext context(*plot.viewer);
    for (auto _ : state) {
        for (const SpriteDrawRecord& r : draws) {
            WorldPoint point;
            point.v = r.placementV;
            point.h = r.placementH;
            context.placement.SetTilePosition(context, point, r.placementLevel);
            const RECT drawn = const_cast<SpriteSet*>(r.set)->DrawSprite(static_cast<int16_t>(r.spriteId), r.frame, r.x,
                                                                         r.y, r.flags, context);
            benchmark::DoNotOptimize(drawn);
        }
    }
    state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_DrawSampleLotSpritesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

// The software blends at the game's screen size (800 x 600 at 16 bits), in pixels per second. Goal: a
// full-screen tint under 5 ms (at least 96 million pixels per second); the other blends and
// ConvertBuffer are measured beside it.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBuffer.h"
#include "host/DirectDraw.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The product is taken in 64 bits, 480,000 pixels for each pass; at the 5 ms goal that is 480,000
// / 0.005 = 96 million pixels per second.
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;

// Two screen-sized buffers filled with the same pattern, so the blits read and write real pixels.
// The constructor does all the setup, which keeps it out of the timed loops.
struct BlendScene {
    std::unique_ptr<cJXBuffer> source = std::make_unique<cJXBuffer>();
    std::unique_ptr<cJXBuffer> target = std::make_unique<cJXBuffer>();

    BlendScene() {
        // A DirectDraw object that is already installed is kept; otherwise one is created and
        // installed before the buffers are initialised.
        if (GetDirectDraw() == nullptr) {
            IDirectDraw* directDraw = nullptr;
            DirectDrawCreate(nullptr, &directDraw, nullptr);
            SetDirectDraw(directDraw);
        }
        source->Init(kWidth, kHeight, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false);
        target->Init(kWidth, kHeight, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false);
        for (cJXBuffer* buffer : {source.get(), target.get()}) {
            buffer->LockColor(kJXLockPixels);
            for (int y = 0; y < kHeight; ++y) {
                // The largest value, at the bottom right corner, is 799 * 37 + 599 * 11 = 36152,
                // so the pattern fits a 16-bit pixel without wrapping.
                for (int x = 0; x < kWidth; ++x)
                    buffer->PutPixel(x, y, static_cast<uint32_t>(x * 37 + y * 11));
            }
            buffer->UnlockColor(kJXLockPixels);
        }
    }
};

// Built on the first call and then shared by every benchmark here, so the target keeps whatever
// the benchmarks before left in it.
BlendScene& Scene() {
    static BlendScene scene;
    return scene;
}

const JXRect kAll{0, 0, kWidth, kHeight};

void BM_TintRect800x600(benchmark::State& state) {
    BlendScene& scene = Scene();
    // The target is not refilled between passes: each tint works on the result of the last.
    for (auto _ : state) {
        scene.target->TintRect(0x001F, kAll, 0.25f);
        // Makes the compiler assume the pixels are read, so the writes can't be dropped as unused.
        benchmark::ClobberMemory();
    }
    // Reported as a rate, items per second, which compares directly with the goal in pixels.
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_TintRect800x600)->Unit(benchmark::kMillisecond);

void BM_ScaleBrightness800x600(benchmark::State& state) {
    BlendScene& scene = Scene();
    for (auto _ : state) {
        scene.target->ScaleBrightness(kAll, 0.9f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_ScaleBrightness800x600)->Unit(benchmark::kMillisecond);

void BM_AlphaBlit800x600(benchmark::State& state) {
    BlendScene& scene = Scene();
    for (auto _ : state) {
        scene.target->AlphaBlit(scene.source.get(), kAll, JXPoint{0, 0}, 0.5f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_AlphaBlit800x600)->Unit(benchmark::kMillisecond);

void BM_PremultipliedBlit800x600(benchmark::State& state) {
    BlendScene& scene = Scene();
    for (auto _ : state) {
        scene.target->PremultipliedBlit(scene.source.get(), kAll, JXPoint{0, 0}, 0.5f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_PremultipliedBlit800x600)->Unit(benchmark::kMillisecond);

void BM_SoftenBlit800x600(benchmark::State& state) {
    BlendScene& scene = Scene();
    for (auto _ : state) {
        scene.target->SoftenBlit(scene.source.get(), kAll, JXPoint{0, 0}, 0.5f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_SoftenBlit800x600)->Unit(benchmark::kMillisecond);

void BM_ConvertBuffer800x600(benchmark::State& state) {
    BlendScene& scene = Scene();
    JXColorFormat format;
    scene.target->GetColorFormat(&format);
    // The partner format: 555 for a 565 buffer, 565 for anything else.
    const int32_t other = format.code == kJXColor565 ? kJXColor555 : kJXColor565;
    bool forth = true;
    for (auto _ : state) {
        // The direction flips each pass, because the pixels are now in the format just converted
        // to. A 565 buffer goes to 555 on the first pass and back on the second.
        scene.target->ConvertBuffer(forth ? format.code : other, forth ? other : format.code);
        forth = !forth;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_ConvertBuffer800x600)->Unit(benchmark::kMillisecond);

}  // namespace

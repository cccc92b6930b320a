// The people's viewport: preparing the scene of a whole 800x450 viewport (colour copied from the
// background picture, depth from the background depth) against memcpy of the same bytes (goal: within
// 1.5x).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kViewportHeight = 450;

class PreparedViewport {
public:
    PreparedViewport() : fixture_(kWidth, kHeight, false) {
        const JXRect rect{0, 0, kWidth, kViewportHeight};
        fixture_.device->CreateViewport(&viewport_, &rect);
        background_ = fixture_.MakeSurface(kWidth, kViewportHeight, false);
        depth_ = fixture_.MakeSurface(kWidth, kViewportHeight, true);
        viewport_->SetBackground(background_);
        viewport_->SetBackgroundDepth(depth_);
    }
    ~PreparedViewport() {
        fixture_.device->DestroyViewport(viewport_);
        background_->Release();
        depth_->Release();
    }

    // The whole viewport damaged in the previous frame, then prepared.
    void Prepare() {
        viewport_->GetDamageList(1).Add(viewport_->GetRect());
        viewport_->PrepareScene(true);
        viewport_->GetDamageList(1).Clear();
    }

private:
    AttachedDevices fixture_;
    Viewport3D* viewport_ = nullptr;
    IDirectDrawSurface* background_ = nullptr;
    IDirectDrawSurface* depth_ = nullptr;
};

void BM_PrepareWholeViewport(benchmark::State& state) {
    PreparedViewport viewport;
    for (auto _ : state)
        viewport.Prepare();
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kViewportHeight * 4);
}
BENCHMARK(BM_PrepareWholeViewport)->Unit(benchmark::kMicrosecond);

// The limit: the same colour and depth bytes copied with memcpy.
void BM_PrepareLimitMemcpy(benchmark::State& state) {
    const size_t bytes = size_t{kWidth} * kViewportHeight * 2;
    std::vector<uint8_t> colourFrom(bytes, 1), colourTo(bytes), depthFrom(bytes, 2), depthTo(bytes);
    for (auto _ : state) {
        std::memcpy(colourTo.data(), colourFrom.data(), bytes);
        std::memcpy(depthTo.data(), depthFrom.data(), bytes);
        benchmark::DoNotOptimize(colourTo.data());
        benchmark::DoNotOptimize(depthTo.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kViewportHeight * 4);
}
BENCHMARK(BM_PrepareLimitMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

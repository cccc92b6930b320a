// The 3D device's present of a wholly damaged 800 x 600 frame against memcpy of the same bytes
// (goal: within 1.5x). The "ratio" counter is the present's time over memcpy's, measured in the same
// run; "under_goal" is 1 when it is at most 1.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "host/DirectDraw.h"

namespace {

// Compares the time of a full-frame Device3D present with a plain memory copy of the same size.
// PresentScene builds the chain of DirectDraw object, two surfaces, AnimDevice and Device3D, and
// takes it down in reverse. The benchmark damages the whole frame and presents it each round, then
// times the copies and reports the quotient.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Two bytes for each 16-bit pixel: 800 * 600 * 2 = 960,000.
constexpr size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 2;
constexpr double kGoalRatio = 1.5;

struct PresentScene {
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* render = nullptr;
    std::unique_ptr<AnimDevice> device;
    std::unique_ptr<Device3D> device3D;

    PresentScene() {
        (void)DirectDrawCreate(nullptr, &directDraw, nullptr);
        // Both surfaces get the same size and system memory.
        for (IDirectDrawSurface** surface : {&front, &render}) {
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
            desc.dwWidth = kWidth;
            desc.dwHeight = kHeight;
            desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
            (void)directDraw->CreateSurface(&desc, surface, nullptr);
        }
        // Gives the frame varied pixels; the largest value is 799 * 7 + 599 = 6192, which fits 16
        // bits.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                render->Row(y)[x] = static_cast<uint16_t>(x * 7 + y);
        device = std::make_unique<AnimDevice>();
        (void)device->AttachToDirectDraw(nullptr, directDraw, front, render, nullptr, kWidth, kHeight, 16, false, false,
                                         nullptr, 1, kGameMaterialRampSize);
        device3D = std::make_unique<Device3D>();
        (void)device3D->AttachToAnimDevice(device.get());
    }
    ~PresentScene() {
        // Device3D is attached to the AnimDevice, which is attached to the surfaces, so each goes
        // before what it was given.
        device3D.reset();
        device.reset();
        front->Release();
        render->Release();
        directDraw->Release();
    }
};

// Returns the mean seconds of one copy; rounds must be above zero, as it is the divisor. Both
// vectors are filled before the clock starts, so first-touch costs stay out.
double MemcpySeconds(int rounds) {
    std::vector<uint16_t> from(kBytes / 2, 0x1234);
    std::vector<uint16_t> to(kBytes / 2);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_PresentWhollyDamagedFrame(benchmark::State& state) {
    PresentScene scene;
    const JXRect all{0, 0, kWidth, kHeight};
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The damage is added anew each round, within the timed part, so its cost belongs to the
        // present.
        scene.device3D->AddDamageRect(all);
        scene.device3D->Present();
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double present = seconds / static_cast<double>(state.iterations());
    // 200 copies move 192 MB, enough to even out the clock's noise.
    const double copy = MemcpySeconds(200);
    state.counters["ratio"] = present / copy;
    state.counters["under_goal"] = present / copy <= kGoalRatio ? 1.0 : 0.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
BENCHMARK(BM_PresentWhollyDamagedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The house view's frame over the sample lot in an 800 x 450 viewport (an 800 x 600 screen less the
// control panel): a full static redraw (goal under 8 ms) and an idle frame once every object has settled
// (goal under 0.3 ms). The "under_goal" counter is 1 when the mean time of one frame meets its goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "bench/SampleLotPlot.h"
#include "framework/gfx/AnimDevice.h"
#include "host/DirectDraw.h"

namespace {

// The device's surfaces, installed for the view before the plot builds it.
struct PlotDevice {
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* surfaces[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<AnimDevice> device;

    PlotDevice() {
        (void)DirectDrawCreate(nullptr, &directDraw, nullptr);
        for (int i = 0; i < 3; ++i) {
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (i == 1 ? DDSD_ZBUFFERBITDEPTH : 0);
            desc.dwWidth = kPlotScreenWidth;
            desc.dwHeight = kPlotScreenHeight;
            desc.dwZBufferBitDepth = i == 1 ? 16 : 0;
            desc.ddsCaps.dwCaps = (i == 1 ? DDSCAPS_ZBUFFER : DDSCAPS_OFFSCREENPLAIN) | DDSCAPS_SYSTEMMEMORY;
            (void)directDraw->CreateSurface(&desc, &surfaces[i], nullptr);
        }
        device = std::make_unique<AnimDevice>(directDraw, surfaces[2], surfaces[0], nullptr, false);
        device->SetDepthSurface(surfaces[1]);
        HouseViewer::SetGameDevice(device.get());
    }
    ~PlotDevice() {
        HouseViewer::SetGameDevice(nullptr);
        device.reset();
        for (IDirectDrawSurface* s : surfaces) {
            if (s != nullptr)
                s->Release();
        }
        directDraw->Release();
    }
};

struct ViewedPlot {
    PlotDevice device;
    SamplePlot plot;

    ViewedPlot() {
        plot.viewer->SetZoom(1);
        plot.viewer->CenterOnWorldPoint(15 * 16, 15 * 16);
    }
    void Frame() {
        plot.viewer->Update();
        device.device->Present();
    }
};

void Report(benchmark::State& state, double seconds, double goalMilliseconds) {
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = goalMilliseconds;
    state.counters["under_goal"] = mean < goalMilliseconds ? 1.0 : 0.0;
}

void BM_FullStaticRedraw(benchmark::State& state) {
    ViewedPlot viewed;
    if (!viewed.plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    viewed.Frame();
    double seconds = 0.0;
    for (auto _ : state) {
        viewed.plot.viewer->DamageAll();
        const auto start = std::chrono::steady_clock::now();
        viewed.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds, 8.0);
}
BENCHMARK(BM_FullStaticRedraw)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    ViewedPlot viewed;
    if (!viewed.plot.ready) {
        state.SkipWithError("the sample lot did not load");
        return;
    }
    // Objects stay dynamic for a second after they change; then they settle into the static layer.
    for (int i = 0; i < 40 && !viewed.plot.viewer->GetDynamicObjects().empty(); ++i) {
        viewed.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int i = 0; i < 3; ++i)
        viewed.Frame();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        viewed.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["dynamic_objects"] = static_cast<double>(viewed.plot.viewer->GetDynamicObjects().size());
    Report(state, seconds, 0.3);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

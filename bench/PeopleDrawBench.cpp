// Eight sample people drawn as the house view draws them each frame: every person's animator renders its
// figure into the people's viewport of an 800x600 device (800x450 above the control panel) at the nearest
// zoom, the lighting rig from "stdlight" placed at each person first. The people stand on a row of tiles
// in the middle of the lot, posed by a few ticks of their controllers. Goal: the whole pass, scene begin
// to end, under 4 ms a frame; "under_goal" is 1 when the mean meets it. "ms_figures" is the same pass
// through the figures alone (Character3D::Render, no rig), what the animators' drawing adds to.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "XRD/objects/RenderGroup.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "bench/SamplePeoplePlot.h"
#include "bench/StandardLightRig.h"
#include "view/lighting/RigAtPerson.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

constexpr double kGoalMilliseconds = 4.0;
constexpr int kPeople = 8;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int32_t kZoom = 3;
constexpr int32_t kMiddleTile = 32;
constexpr int kPosingTicks = 5;
constexpr uint16_t kBackground = 0x4A69;

void BM_DrawEightPeople800x600(benchmark::State& state) {
    AttachedDevices devices(kWidth, kHeight, false);
    devices.anim->SetTextureSearchPath(TOVIS_CONTENT_DIR "Textures");
    const SamplePeopleContent content(devices.device.get());
    if (!content.loaded) {
        state.SkipWithError("the sample content is missing");
        return;
    }
    cAnimDeviceSub camera;
    camera.Attach(MacRect{0, 0, kHeight, kWidth}, devices.device.get());
    Viewport3D* viewport = camera.GetViewport();
    if (viewport == nullptr) {
        state.SkipWithError("no people's viewport");
        return;
    }
    camera.UpdateCamera(kZoom, camera.GetViewportWidth() / 2,
                        camera.GetViewportHeight() / 2 - kMiddleTile * (16 << kZoom) / 2, 0);
    const StandardLightRig rig(viewport);

    SamplePeoplePlot plot(kPeople, [](int p) {
        const int32_t tile = kMiddleTile - kPeople / 2 + p;
        return WorldPoint{.v = kMiddleTile * 16 + 8, .h = tile * 16 + 8};
    });
    for (int tick = 0; tick < kPosingTicks; ++tick)
        plot.Tick();
    const std::vector<cXPerson*>& people = plot.people;

    RigAtPerson placing{rig.get(), viewport, &camera};
    PersonDrawRecord record;
    record.viewport = viewport;
    record.placeLights = PlaceRigAtPerson;
    record.rig = &placing;
    int64_t drawn = 0;
    double seconds = 0.0;
    double figureSeconds = 0.0;
    for (auto _ : state) {
        // Each frame starts where the view's restore leaves it: the background under last frame's people.
        devices.Fill(kBackground, 0xFFFF);
        auto start = std::chrono::steady_clock::now();
        viewport->BeginScene(true);
        for (cXPerson* person : people)
            person->Animator().Draw(record);
        viewport->EndScene(false);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        viewport->GetCurrentDamageList().Clear();

        devices.Fill(kBackground, 0xFFFF);
        start = std::chrono::steady_clock::now();
        viewport->BeginScene(true);
        for (cXPerson* person : people)
            person->Animator().character->Render(viewport);
        viewport->EndScene(false);
        benchmark::ClobberMemory();
        figureSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        viewport->GetCurrentDamageList().Clear();
    }
    for (cXPerson* person : people) {
        int32_t bounds[4];
        person->Animator().GetScreenBounds(bounds);
        drawn += bounds[2] > bounds[0] ? 1 : 0;
    }
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["people_drawn"] = static_cast<double>(drawn);
    state.counters["ms_frame"] = mean;
    state.counters["ms_figures"] = figureSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["under_goal"] = mean < kGoalMilliseconds ? 1.0 : 0.0;
}
BENCHMARK(BM_DrawEightPeople800x600)->Unit(benchmark::kMicrosecond);

}  // namespace

// The sample person as the game draws it: the skeleton "adult" in the body suit (15 skins, 18 boxes,
// 216 triangles: the "triangles" counter; about 600 pixels on the screen), loaded from the data folder's "cmx/" over a
// real 3D device, in the people's viewport of an 800x600 device (800x450 above the control panel) at the nearest zoom,
// lit by the rig from "stdlight".
//
// Character3D::Update, with the standing base and the walk loop playing as on a walking person, is
// measured against posing the same bones from rotations and translations already known (a quaternion to
// a matrix and one product per bone, the least an update does): "times_posing". Goal: under 20 us a
// person (eight people in a fifth of a millisecond); "under_goal" is 1 when the mean meets it.
//
// Character3D::Render is measured against a plain fill of the pixels it covers, colour and depth, as the
// rasteriser's benchmark does: "times_fill". Goal: under 0.5 ms a person (eight people in 4 ms of a
// frame, the rasteriser's goal for eight person-sized meshes); "under_goal" as above. The fill is not
// a goal here: each skin is a mesh of its own, and the rasteriser's work per mesh and per triangle
// outweighs its pixels many times (see the rasteriser's benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "XRD/objects/RenderGroup.h"
#include "XRD/objects/RenderMesh.h"
#include "XRD/objects/RenderRef.h"
#include "XRD/testing/AttachedDevices.h"
#include "XRD/viewport/Viewport3D.h"
#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Quaternion.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "bench/StandardLightRig.h"
#include "sim/world/SceneScale.h"
#include "view/people/cAnimDeviceSub.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
constexpr int32_t kZoom = 3;
constexpr int32_t kMiddleTile = 32;
constexpr float kMiddle = kMiddleTile * kSceneUnitsPerTile;
constexpr uint16_t kBackground = 0x4A69;
constexpr float kTickMilliseconds = 50.0f;
constexpr double kUpdateGoalMicroseconds = 20.0;
constexpr double kRenderGoalMicroseconds = 500.0;

// The sample person standing in the middle of the lot, in the middle of the people's viewport.
class SamplePerson {
public:
    SamplePerson() : devices_(kWidth, kHeight, false), data_(devices_.device.get()) {
        devices_.anim->SetTextureSearchPath(TOVIS_CONTENT_DIR "Textures");
        data_.LoadAll(SearchPath(CharacterSearchText(TOVIS_CONTENT_DIR "cmx")));
        people_.Attach(MacRect{0, 0, kHeight, kWidth}, devices_.device.get());
        people_.UpdateCamera(kZoom, people_.GetViewportWidth() / 2,
                             people_.GetViewportHeight() / 2 - kMiddleTile * (16 << kZoom) / 2, 0);
        rig_.emplace(people_.GetViewport());

        person_.Init(&data_, devices_.device.get(), "adult", "casual", nullptr);
        const float one = 1.0f;
        for (const char* skill : {"posture-stand-base", "walk-loop"}) {
            if (Skill* found = data_.FindSkill(skill)) {
                if (Practice* practice = person_.StartPractice(found, 1, &one, &one, 0.0f))
                    practice->repeatMode = kRepeatLoop;
            }
        }
        placement_.SetTranslation(Vector3{kMiddle, 0.0f, kMiddle});
        person_.Update(placement_, 0.0f);
        (*rig_)->SetPosition(placement_.GetTranslation());
        (*rig_)->UpdateLights(people_.GetViewport(), &people_);
    }

    bool IsReady() const { return people_.GetViewport() != nullptr && person_.GetSkeleton() != nullptr; }
    Character3D& Person() { return person_; }
    const Transform3D& Placement() const { return placement_; }
    AttachedDevices& Devices() { return devices_; }

    void Render() {
        Viewport3D* viewport = people_.GetViewport();
        viewport->BeginScene(true);
        person_.Render(viewport);
        viewport->EndScene(false);
        viewport->GetCurrentDamageList().Clear();
    }

    int64_t Triangles() const {
        int64_t triangles = 0;
        for (RenderObject* child : person_.GetRenderGroup()->GetChildren()) {
            if (auto* reference = dynamic_cast<RenderRef<RenderMesh>*>(child))
                triangles += static_cast<int64_t>(reference->GetTarget()->GetMesh().GetFaces().size());
        }
        return triangles;
    }

private:
    AttachedDevices devices_;
    CharacterData data_;
    cAnimDeviceSub people_;
    std::optional<StandardLightRig> rig_;
    Character3D person_;
    Transform3D placement_;
};

void BM_CharacterUpdate(benchmark::State& state) {
    SamplePerson sample;
    if (!sample.IsReady()) {
        state.SkipWithError("the sample person did not load");
        return;
    }
    Skeleton* skeleton = sample.Person().GetSkeleton();
    // The limit's bones: their parents' places in the pre-order list.
    std::map<const Bone*, size_t> places;
    std::vector<size_t> parents;
    for (int32_t i = 0; i < skeleton->GetBoneCount(); ++i) {
        const Bone* bone = skeleton->GetBone(i);
        places[bone] = static_cast<size_t>(i);
        parents.push_back(bone->parent != nullptr ? places[bone->parent] : SIZE_MAX);
    }
    std::vector<Transform3D> worlds(parents.size());
    double updateSeconds = 0.0;
    double posingSeconds = 0.0;
    float time = 0.0f;
    for (auto _ : state) {
        time += kTickMilliseconds;
        auto start = std::chrono::steady_clock::now();
        sample.Person().Update(sample.Placement(), time);
        // The moves reach the bones when something reads them; here at once, as a drawn person's do.
        skeleton->FinishMoves();
        updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < parents.size(); ++i) {
            const Bone* bone = skeleton->GetBone(static_cast<int32_t>(i));
            Transform3D local = QuaternionToMatrix(bone->rotation);
            local.matrix.rows[3] = Vector4{bone->translation.x, bone->translation.y, bone->translation.z, 1.0f};
            if (parents[i] == SIZE_MAX)
                MultiplyTransforms(&worlds[i], local, sample.Placement());
            else
                MultiplyTransforms(&worlds[i], local, worlds[parents[i]]);
        }
        benchmark::DoNotOptimize(worlds.data());
        benchmark::ClobberMemory();
        posingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["bones"] = static_cast<double>(parents.size());
    const double update = updateSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["us_update"] = update;
    state.counters["under_goal"] = update < kUpdateGoalMicroseconds ? 1.0 : 0.0;
    state.counters["times_posing"] = posingSeconds > 0.0 ? updateSeconds / posingSeconds : 0.0;
}
BENCHMARK(BM_CharacterUpdate)->Unit(benchmark::kMicrosecond);

void BM_CharacterRender800x600(benchmark::State& state) {
    SamplePerson sample;
    if (!sample.IsReady()) {
        state.SkipWithError("the sample person did not load");
        return;
    }
    AttachedDevices& devices = sample.Devices();
    devices.Fill(kBackground, 0xFFFF);
    sample.Render();
    // The covered pixels as runs of rows.
    struct Run {
        int y, x1, x2;
    };
    std::vector<Run> runs;
    int64_t pixels = 0;
    for (int y = 0; y < devices.render->Height(); ++y) {
        const uint16_t* row = devices.render->Row(y);
        for (int x = 0; x < devices.render->Width();) {
            if (row[x] == kBackground) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < devices.render->Width() && row[x] != kBackground)
                ++x;
            runs.push_back({y, start, x});
            pixels += x - start;
        }
    }
    double renderSeconds = 0.0;
    double fillSeconds = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        sample.Render();
        benchmark::ClobberMemory();
        renderSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        for (const Run& r : runs) {
            std::fill(devices.render->Row(r.y) + r.x1, devices.render->Row(r.y) + r.x2, uint16_t{0x7BEF});
            std::fill(devices.depth->Row(r.y) + r.x1, devices.depth->Row(r.y) + r.x2, uint16_t{0x8000});
        }
        benchmark::ClobberMemory();
        fillSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The next render meets the depth it drew at, not the fill's.
        for (const Run& r : runs)
            std::fill(devices.depth->Row(r.y) + r.x1, devices.depth->Row(r.y) + r.x2, uint16_t{0xFFFF});
    }
    state.counters["triangles"] = static_cast<double>(sample.Triangles());
    state.counters["pixels"] = static_cast<double>(pixels);
    const double render = renderSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["us_render"] = render;
    state.counters["under_goal"] = render < kRenderGoalMicroseconds ? 1.0 : 0.0;
    state.counters["times_fill"] = fillSeconds > 0.0 ? renderSeconds / fillSeconds : 0.0;
}
BENCHMARK(BM_CharacterRender800x600)->Unit(benchmark::kMicrosecond);

}  // namespace

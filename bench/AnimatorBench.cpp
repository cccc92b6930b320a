// The person animation controller of eight sample people with their figures, walking to and fro at
// game speed 4: one frame is 60 simulator ticks, each updating every controller (layers, motion
// machine, placement, posing). The goal is under 2 ms a frame: "under_goal" is 1 when the mean meets it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "anim/AnimationSystem.h"
#include "anim/TAnimator.h"
#include "anim/cXPerson.h"
#include "host/Files.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/world/cFixedWorld.h"

namespace {

constexpr double kGoalMilliseconds = 2.0;
constexpr int kPeople = 8;
constexpr int kTicksPerFrame = 60;
constexpr int16_t kGameSpeed = 4;

WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

void BM_AnimatorUpdateEightPeople(benchmark::State& state) {
    host::ForgetDirectoryListings();
    if (ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true) <= 0 ||
        InitAnimationSystem(nullptr, TOVIS_CONTENT_DIR "cmx/") != 0) {
        state.SkipWithError("the sample content is missing");
        return;
    }
    ObjectDefinition* definition =
        ObjectDefinitionRegistry::FindByTypeAndName(ObjectDefinitionData::kTypePerson, "Person");
    cXPerson::InstallMaker();
    cFixedWorld world(64);
    cSimulator simulator;
    simulator.SetSpeed(kGameSpeed);
    ObjectModule module;
    module.SetWorld(&world);
    module.SetSimulator(&simulator);
    std::vector<cXPerson*> people;
    for (int p = 0; p < kPeople; ++p) {
        auto* person = new cXPerson(definition, &module);
        person->InitFromDefinition();
        module.AddObject(person, 0);
        person->PlaceAt(Centre(10, 10 + 2 * p), nullptr, 0);
        person->Animator().SetupCharacter(person);
        people.push_back(person);
    }
    // Walks of six tiles east and back again, each starting when the last ended.
    auto walk = [&](cXPerson* person) {
        TAnimator& animator = person->Animator();
        if (animator.GetWalkStatus() == TAnimator::kWalkUnderWay) {
            return;
        }
        animator.StopWalk();
        const WorldPoint at = person->GetPosition();
        const int row = (at.v >> 4);
        const int to = (at.h >> 4) < 13 ? 16 : 10;
        animator.StartWalk({at, Centre(to, row), Centre(to + (to == 16 ? 1 : -1), row)});
    };
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < kTicksPerFrame; ++tick) {
            int32_t runState = 0;
            simulator.Tick(&runState);
            for (cXPerson* person : people) {
                walk(person);
                person->Animator().Update();
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(people.front()->Animator().h);
    }
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["under_goal"] = mean < kGoalMilliseconds ? 1.0 : 0.0;
    for (cXPerson* person : people) {
        module.DeleteObjectNow(person->GetId(), false);
    }
    SetPersonMaker(nullptr);
    ShutDownAnimationSystem();
    UnloadObjectDefinitions();
}
BENCHMARK(BM_AnimatorUpdateEightPeople)->Unit(benchmark::kMicrosecond);

}  // namespace

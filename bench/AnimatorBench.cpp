// The person animation controller of eight sample people with their figures, walking to and fro at
// game speed 4: one frame is 60 simulator ticks, each updating every controller (layers, motion
// machine, placement), then every figure posed once, as drawing it takes its pose. The goal is under 2 ms
// a frame: "under_goal" is 1 when the mean meets it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "anim/characters/Character3D.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "bench/SamplePeoplePlot.h"

namespace {

constexpr double kGoalMilliseconds = 2.0;
constexpr int kPeople = 8;
constexpr int kTicksPerFrame = 60;
constexpr int16_t kGameSpeed = 4;

WorldPoint Centre(int x, int y) {
    return WorldPoint{.v = y * 16 + 8, .h = x * 16 + 8};
}

void Measure(benchmark::State& state, SamplePeoplePlot& plot);

void BM_AnimatorUpdateEightPeople(benchmark::State& state) {
    const SamplePeopleContent content;
    if (!content.loaded) {
        state.SkipWithError("the sample content is missing");
        return;
    }
    SamplePeoplePlot plot(kPeople, [](int p) { return Centre(10, 10 + 2 * p); });
    plot.simulator.SetSpeed(kGameSpeed);
    Measure(state, plot);
}
BENCHMARK(BM_AnimatorUpdateEightPeople)->Unit(benchmark::kMicrosecond);

// Frames of 60 ticks, every person walking six tiles east and back again.
void Measure(benchmark::State& state, SamplePeoplePlot& plot) {
    // Each walk starts when the last ended.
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
            plot.simulator.Tick(&runState);
            for (cXPerson* person : plot.people) {
                walk(person);
                person->Animator().Update();
            }
        }
        for (cXPerson* person : plot.people) {
            if (const Character3D* figure = person->Animator().character.get()) {
                benchmark::DoNotOptimize(figure->GetSkeleton()->GetRoot()->GetWorldTransform());
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(plot.people.front()->Animator().h);
    }
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["under_goal"] = mean < kGoalMilliseconds ? 1.0 : 0.0;
}

}  // namespace

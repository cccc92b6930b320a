// Eight people of the sample skeleton, each with four practices (posture base, walk loop, carry loop
// and a half-weight skill on top), updated and posed for 60 simulator ticks of 50 ms. The goal is
// under 2 ms for the 60 ticks, with no allocation in an update: "under_goal" is 1 when the mean
// meets the time and "allocations" counts what the updates allocated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "bench/AllocationCount.h"
#include "tools/charmake/SampleSkeleton.h"
#include "tools/charmake/SampleSkills.h"

namespace {

constexpr double kGoalMilliseconds = 2.0;
constexpr int kPeople = 8;
constexpr int kTicks = 60;
constexpr float kTickMilliseconds = 50.0f;

Skill* Named(const std::vector<charmake::SampleSkill>& skills, const char* name) {
    for (const charmake::SampleSkill& s : skills) {
        if (s.skill->GetName() == name) {
            return s.skill;
        }
    }
    return skills.front().skill;
}

void BM_SkeletonUpdateAndPose(benchmark::State& state) {
    Skeleton* templateSkeleton = charmake::MakeSampleSkeleton();
    std::vector<charmake::SampleSkill> skills = charmake::MakeSampleSkills();
    std::vector<Skeleton*> people;
    const float half = 0.5f;
    for (int p = 0; p < kPeople; ++p) {
        Skeleton* person = templateSkeleton->Clone();
        person->StartPractice(Named(skills, "posture-stand-base"), -10, nullptr, nullptr, 0.0f);
        person->StartPractice(Named(skills, "walk-loop"), 1, nullptr, nullptr, 0.0f);
        person->StartPractice(Named(skills, charmake::kCarryLoopName), 10, nullptr, nullptr, 0.0f);
        person->StartPractice(Named(skills, "test-events"), 20, nullptr, &half, 0.0f);
        people.push_back(person);
    }
    float time = 0.0f;
    double seconds = 0.0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < kTicks; ++tick) {
            time += kTickMilliseconds;
            for (Skeleton* person : people) {
                person->Update(time, 1);
                person->PoseBones(kIdentityTransform);
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(people.front()->GetRoot()->GetWorldTransform());
    }
    const double mean = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["under_goal"] = mean < kGoalMilliseconds ? 1.0 : 0.0;
    state.counters["allocations"] = static_cast<double>(allocations);
    for (Skeleton* person : people) {
        person->Release();
    }
    charmake::ReleaseSampleSkills(&skills);
    templateSkeleton->Release();
}
BENCHMARK(BM_SkeletonUpdateAndPose)->Unit(benchmark::kMicrosecond);

}  // namespace

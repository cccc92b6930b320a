// Reading character text: the sample skills' records repeated to 5 MB and read skill by skill. The
// goal is under 0.5 s for the 5 MB: "under_goal" is 1 when the mean meets it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "anim/files/CharacterTextReader.h"
#include "anim/files/CharacterTextWriter.h"
#include "anim/skills/Skill.h"
#include "tools/charmake/SampleSkills.h"

namespace {

// Times ReadSkill over one long in-memory text. SkillText writes the sample skills into a stream,
// repeats the result and reports through its pointer how many skill records the text holds. The
// benchmark reads exactly that many from a fresh stream each round, then sets its own mean time
// against the goal.
constexpr double kGoalSeconds = 0.5;
// A lower bound of 5,242,880 bytes: the text grows by whole copies and may run past it.
constexpr size_t kTextBytes = 5u << 20;

// The skill records as the writer puts them, without their frame files.
std::string SkillText(int* count) {
    std::vector<charmake::SampleSkill> skills = charmake::MakeSampleSkills();
    std::ostringstream one;
    for (const charmake::SampleSkill& s : skills) {
        one << s.skill->GetName() << '\n' << s.skill->GetAnimationName() << '\n';
        one << s.skill->duration << '\n' << s.skill->distance << '\n' << s.skill->phaseContinuity << '\n';
        one << s.skill->GetTranslationCount() << '\n' << s.skill->GetRotationCount() << '\n';
        one << s.skill->GetMotionCount() << '\n';
        for (int32_t m = 0; m < s.skill->GetMotionCount(); ++m) {
            WriteMotion(one, *s.skill->GetMotion(m));
        }
    }
    const int perCopy = static_cast<int>(skills.size());
    // The size is taken before this because the skills are given up here; the stream already holds
    // their text.
    charmake::ReleaseSampleSkills(&skills);
    std::string text;
    *count = 0;
    while (text.size() < kTextBytes) {
        // Adding whole copies keeps the text from ending inside a record, so the count matches
        // what can be read.
        text += one.str();
        *count += perCopy;
    }
    return text;
}

void BM_ReadCharacterText(benchmark::State& state) {
    int count = 0;
    const std::string text = SkillText(&count);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Building the stream is inside the timed part, so copying the text into it counts towards
        // the mean.
        std::istringstream in(text);
        for (int i = 0; i < count; ++i) {
            auto* skill = new Skill;
            skill->AddRef();
            benchmark::DoNotOptimize(ReadSkill(in, skill));
            skill->Release();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
    const double mean = seconds / static_cast<double>(state.iterations());
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["under_goal"] = mean < kGoalSeconds ? 1.0 : 0.0;
}
BENCHMARK(BM_ReadCharacterText)->Unit(benchmark::kMillisecond);

}  // namespace

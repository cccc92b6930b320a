// Decoding compressed skill frames: the walk loop's frames, coded as the character maker codes them,
// decoded again and again. The goal is 100 MB/s of decoded floats; the same bytes copied with memcpy
// show the limit ("bytes_per_second" of each).
#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "anim/files/FrameCoder.h"
#include "tools/charmake/SampleCharacters.h"
#include "tools/charmake/SampleSkills.h"

namespace {

constexpr double kGoalBytesPerSecond = 100e6;

struct Frames {
    std::vector<float> values;
    std::string code;
};

// Every sample skill's rotations, end to end: a long run of the frames people play.
Frames SampleRotations() {
    std::vector<charmake::SampleSkill> skills = charmake::MakeSampleSkills();
    Frames frames;
    for (const charmake::SampleSkill& s : skills) {
        for (int32_t i = 0; i < s.skill->GetRotationCount(); ++i) {
            const Quaternion& q = s.skill->GetRotationFrame(i);
            frames.values.insert(frames.values.end(), {q.x, q.y, q.z, q.w});
        }
    }
    charmake::ReleaseSampleSkills(&skills);
    std::vector<uint8_t> code;
    EncodeFrames(frames.values.data(), static_cast<int32_t>(frames.values.size() / 4), 4, charmake::kFrameTolerance,
                 &code);
    frames.code.assign(code.begin(), code.end());
    return frames;
}

void BM_DecodeCompressedFrames(benchmark::State& state) {
    const Frames frames = SampleRotations();
    std::vector<float> out(frames.values.size());
    const auto count = static_cast<int32_t>(frames.values.size() / 4);
    std::istringstream in(frames.code);
    double seconds = 0.0;
    for (auto _ : state) {
        in.clear();
        in.seekg(0);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DecodeFrames(in, count, 4, out.data()));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    const double bytes = static_cast<double>(out.size() * sizeof(float)) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["goal_MB/s"] = kGoalBytesPerSecond / 1e6;
    state.counters["under_goal"] = bytes / seconds >= kGoalBytesPerSecond ? 1.0 : 0.0;
}
BENCHMARK(BM_DecodeCompressedFrames);

void BM_CopyDecodedFrames(benchmark::State& state) {
    const Frames frames = SampleRotations();
    std::vector<float> out(frames.values.size());
    for (auto _ : state) {
        std::memcpy(out.data(), frames.values.data(), out.size() * sizeof(float));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(out.size() * sizeof(float)) * state.iterations());
}
BENCHMARK(BM_CopyDecodedFrames);

}  // namespace

// The sound mixer. Goal: mixing 16 voices at 22050 Hz stereo costs under 5% of a core per second of
// audio (50 ms of work per second mixed); the limit it is measured against is a plain saturating sum
// of 16 sample streams of the same length. And a streamed sound's refill period (192 ms of audio with
// its refill of a quarter-second segment from the wave file) against the 192 ms it has.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "host/DirectSound.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"

namespace {

constexpr int kVoices = 16;
constexpr int kRate = 22050;
constexpr int kSeconds = 1;

std::vector<int16_t> Tone(int voice, size_t samples) {
    std::vector<int16_t> out(samples);
    for (size_t i = 0; i < samples; ++i)
        out[i] = static_cast<int16_t>(8000.0 * std::sin(0.01 * static_cast<double>((voice + 1) * i)));
    return out;
}

void BM_Mix16VoicesOneSecond(benchmark::State& state) {
    IDirectSound* sound = nullptr;
    if (DirectSoundCreate(nullptr, &sound, nullptr) != DS_OK) {
        state.SkipWithError("no mixer");
        return;
    }
    sound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY);
    WAVEFORMATEX stereo{WAVE_FORMAT_PCM, 2, kRate, kRate * 4, 4, 16, 0};
    std::vector<IDirectSoundBuffer*> voices;
    for (int v = 0; v < kVoices; ++v) {
        DSBUFFERDESC description{kDSBufferDescBytes, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN, kRate * 4, 0, &stereo};
        IDirectSoundBuffer* buffer = nullptr;
        sound->CreateSoundBuffer(&description, &buffer, nullptr);
        void* bytes = nullptr;
        DWORD size = 0;
        buffer->Lock(0, 0, &bytes, &size, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
        const std::vector<int16_t> tone = Tone(v, size / 2);
        std::copy(tone.begin(), tone.end(), static_cast<int16_t*>(bytes));
        buffer->Unlock(bytes, size, nullptr, 0);
        buffer->SetVolume(-100 * v);
        buffer->SetPan(1000 * (v - 8));
        buffer->Play(0, 0, DSBPLAY_LOOPING);
        voices.push_back(buffer);
    }
    for (auto _ : state)
        host::headless::AdvanceClock(1000.0 * kSeconds);  // renders the second's mix
    state.SetItemsProcessed(state.iterations() * kRate * kSeconds);
    state.counters["goal_ms_per_s"] = 50;
    for (IDirectSoundBuffer* buffer : voices)
        buffer->Release();
    sound->Release();
}
BENCHMARK(BM_Mix16VoicesOneSecond)->Unit(benchmark::kMillisecond);

// The limit: 16 streams added with saturation into stereo, nothing else.
void BM_SaturatingSum16StreamsOneSecond(benchmark::State& state) {
    std::vector<std::vector<int16_t>> streams;
    for (int v = 0; v < kVoices; ++v)
        streams.push_back(Tone(v, 2 * kRate));
    std::vector<int16_t> out(2 * kRate);
    for (auto _ : state) {
        for (size_t i = 0; i < out.size(); ++i) {
            int32_t sum = 0;
            for (const std::vector<int16_t>& s : streams)
                sum += s[i];
            out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum, INT16_MIN, INT16_MAX));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRate * kSeconds);
}
BENCHMARK(BM_SaturatingSum16StreamsOneSecond)->Unit(benchmark::kMillisecond);

// One refill period of a streamed sound: 192 ms of its audio mixed, with the refill the period brings.
// Goal: far under the 192 ms the period lasts.
void BM_StreamRefillPeriod(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tovis-bench-stream.wav";
    const WAVEFORMATEX stereo{WAVE_FORMAT_PCM, 2, kRate, kRate * 4, 4, 16, 0};
    const std::vector<int16_t> tone = Tone(3, 2 * kRate * 20);  // 20 seconds
    std::vector<uint8_t> bytes(tone.size() * 2);
    std::copy_n(reinterpret_cast<const uint8_t*>(tone.data()), bytes.size(), bytes.begin());
    if (!host::sound::WriteWaveFile(path.string(), stereo, bytes)) {
        state.SkipWithError("cannot write the wave file");
        return;
    }
    {
        cJXSndSys system;
        system.Init();
        cJXSnd sound;
        sound.Init();
        const std::string name = path.string();
        sound.SetSource(name.c_str(), static_cast<uint32_t>(name.size()), kSourceStream);
        sound.Play(kSoundFullVolume, true, kPlayRestart);
        for (auto _ : state)
            host::headless::AdvanceClock(192.0);
        state.counters["period_ms"] = 192;
        sound.Unload();
        system.Shutdown();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StreamRefillPeriod)->Unit(benchmark::kMicrosecond);

}  // namespace

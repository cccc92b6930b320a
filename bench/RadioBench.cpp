// The radio. Goal: the mixer with the radio's stream and eight effect voices costs under 5% of a core
// per second of audio (50 ms of work per second mixed), measured on the sample stations with the
// radio ticked as the service list does (every fourth frame of 60); its limit is the plain mix of
// sixteen voices in SoundMixBench. And one tick of the radio, which runs on the main thread between
// frames: goal a few stopwatch readings (BM_StopwatchRead), which is what a waiting station does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/platform/cQLLanguageManager.h"
#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/cQLRadio.h"
#include "host/Headless.h"

namespace {

constexpr int32_t kBenchSeed = 7;
constexpr int kFramesPerSecond = 60;
constexpr int kTickEvery = 4;
const char* const kEffects[] = {"chime.wav", "denied.wav",       "click.wav",   "Person_Foot1.wav",
                                "tick.wav",  "Person_Foot2.wav", "explode.wav", "jackhammer.wav"};

struct PlayingRadio {
    PlayingRadio() {
        system.Init();
        languages.EnableLanguage(kLanguageEnglish);
        radio->AddRef();
        radio->SetLanguageManager(&languages);
        radio->SetSoundSystem(&system);
        radio->SetRootFolder(cQLString(TOVIS_CONTENT_DIR "res\\sound\\radio\\"));
        radio->Init();
    }
    ~PlayingRadio() {
        radio->Release();
        system.Shutdown();
    }
    cJXSndSys system;
    cQLLanguageManager languages;
    cQLRadio* radio = new cQLRadio(kBenchSeed);
};

void BM_MixRadioAndEightEffectsOneSecond(benchmark::State& state) {
    PlayingRadio playing;
    if (playing.radio->GetStationCount() == 0) {
        state.SkipWithError("no sample stations: build the content first");
        return;
    }
    std::vector<cJXSnd*> effects;
    for (const char* name : kEffects) {
        cQLString path(TOVIS_CONTENT_DIR "Sounds/");
        path.Append(name);
        cJXSnd* sound = playing.system.CreateSound(&path, kSourceLoadWhole);
        sound->Play(kSoundFullVolume / 2, true, kPlayRestart);
        effects.push_back(sound);
    }
    int frame = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFramesPerSecond; ++f) {
            host::headless::AdvanceClock(1000.0 / kFramesPerSecond);  // renders the frame's mix
            if (++frame % kTickEvery == 0)
                playing.radio->Tick();
        }
    }
    state.counters["goal_ms_per_s"] = 50;
    for (cJXSnd* sound : effects)
        sound->Release();
}
BENCHMARK(BM_MixRadioAndEightEffectsOneSecond)->Unit(benchmark::kMillisecond);

void BM_RadioTick(benchmark::State& state) {
    PlayingRadio playing;
    for (auto _ : state)
        benchmark::DoNotOptimize(playing.radio->Tick());
}
BENCHMARK(BM_RadioTick)->Unit(benchmark::kNanosecond);

}  // namespace

// A sound system on the headless mixer, sox-made wave files, and measures of what the mixer rendered.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/sound/cJXSnd.h"
#include "framework/sound/cJXSndSys.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"
#include "host/testing/TempFolder.h"
#include "resfile/testing/SoxFiles.h"

// One channel of 16-bit interleaved stereo samples.
inline std::vector<int16_t> Channel(const std::vector<uint8_t>& mix, int channel) {
    std::vector<int16_t> out;
    for (size_t at = static_cast<size_t>(channel) * 2; at + 1 < mix.size(); at += 4)
        out.push_back(static_cast<int16_t>(mix[at] | (mix[at + 1] << 8)));
    return out;
}

inline double Rms(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (int16_t s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Upward zero crossings: twice the seconds gives the pitch of a pure tone.
inline int Crossings(const std::vector<int16_t>& samples) {
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        count += samples[i - 1] < 0 && samples[i] >= 0 ? 1 : 0;
    return count;
}

// Samples from the first to the last that is not silent.
inline size_t SoundingSamples(const std::vector<int16_t>& samples) {
    size_t first = samples.size();
    size_t last = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            first = std::min(first, i);
            last = i;
        }
    }
    return first < samples.size() ? last - first + 1 : 0;
}

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(soxfiles::kSox)) << "install Debian's sox (scripts/install-deps.sh)";
        host::sound::Reset();
        ASSERT_TRUE(system.Init());
        ASSERT_TRUE(system.HasDevice());
    }
    void TearDown() override {
        system.Shutdown();
        host::sound::Reset();
    }

    // A sox-made file of `synth` (e.g. "sine 441") in the sox format options given.
    std::string Make(const std::string& name, const std::string& options, double seconds,
                     const std::string& synth = "sine 441") {
        const std::string path = folder.File(name);
        soxfiles::RunCommand(std::string(soxfiles::kSox) + " -n " + options + " " + path + " synth " +
                             std::to_string(seconds) + " " + synth);
        return path;
    }
    // What sox reads from the file, as raw samples.
    soxfiles::Bytes Raw(const std::string& path) {
        soxfiles::RunCommand(std::string(soxfiles::kSox) + " " + path + " -t raw " + folder.File("raw.raw"));
        return soxfiles::ReadFile(folder.File("raw.raw"));
    }
    // Starts keeping the mix from now on.
    static void Listen() {
        host::sound::RecordMix(true);
        host::sound::ClearMix();
    }
    // Lets the clock run in frames of 1000/60 ms, as the game's main loop does.
    static void Run(double milliseconds) {
        for (double done = 0.0; done < milliseconds; done += 1000.0 / 60.0)
            host::headless::AdvanceClock(1000.0 / 60.0);
    }
    static std::vector<uint8_t> Heard() {
        std::vector<uint8_t> mix = host::sound::MixedBytes();
        host::sound::RecordMix(false);
        return mix;
    }
    // A sound of the file, the way the game makes them.
    cJXSnd* Sound(const std::string& path, int32_t kind) {
        cQLString name(path.c_str());
        cJXSnd* sound = system.CreateSound(&name, kind);
        made.push_back(sound);
        return sound;
    }

    TempFolder folder;
    cJXSndSys system;
    struct Releaser {
        std::vector<cJXSnd*>& sounds;
        ~Releaser() {
            for (cJXSnd* s : sounds)
                s->Release();
        }
    };
    std::vector<cJXSnd*> made;
    Releaser releaser{made};
};

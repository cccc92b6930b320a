// A headless run of the game keeps what the mixer played in its --audio-out file; the clock's chime is
// found there at each hour the simulator struck.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/shell/GameShell.h"
#include "game/shell/SoundEffectPool.h"
#include "game/tests/ControlProgramTest.h"
#include "host/HeadlessSound.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/MathConstants.h"
#include "resfile/testing/SoxFiles.h"
#include "sim/house/cSimulator.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

constexpr double kRate = 22050.0;
constexpr double kChimeHertz = 659.0;  // the bell's fundamental

// Where in the mix (in frames) each hour was struck.
class HourListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t) override {
        GameShell* shell = GameShell::GetInstance();
        if ((code != kCmdMinutePassed && code != kCmdDayPassed) || shell == nullptr || shell->GetSimulator() == nullptr)
            return 0;
        if (shell->GetSimulator()->GetGlobal(kGlobalMinute) != 0)
            return 0;
        // A strike finding every channel busy (footsteps at top speed fill them) is rightly not heard.
        bool freeChannel = false;
        if (SoundEffectPool* pool = shell->GetSoundPool()) {
            for (int16_t i = 0; i < pool->GetCount(); ++i)
                freeChannel = freeChannel || !pool->GetChannel(i).IsPlaying();
        }
        if (freeChannel)
            strikes.push_back(host::sound::MixedBytes().size() / 4);
        else
            ++unheard;
        return 0;
    }
    std::vector<size_t> strikes;
    int32_t unheard = 0;
};

// The power of one frequency in the left channel of a 16-bit stereo mix, over [from, from + count).
double Power(const std::vector<int16_t>& left, size_t from, size_t count, double hertz) {
    const double w = kTwoPi * hertz / kRate;
    double s1 = 0.0;
    double s2 = 0.0;
    for (size_t i = from; i < from + count && i < left.size(); ++i) {
        const double s0 = left[i] + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) / static_cast<double>(count * count);
}

TEST_F(ControlProgramTest, TheAudioFileHoldsTheChimeWhereTheSimulatorStruckEachHour) {
    TempFolder folder;
    const std::string wav = folder.File("run.wav");
    HourListener* listener = nullptr;
    std::vector<size_t> strikes;
    int32_t unheard = 0;
    ASSERT_EQ(Run(
                  900,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [&] {
                          listener = new HourListener();
                          // The household is awake, so nothing forces the fastest speed: the test asks for it.
                          if (GameShell* shell = GameShell::GetInstance())
                              shell->SetSpeed(4);
                      };
                      app.onExit = [&] {
                          strikes = listener->strikes;
                          unheard = listener->unheard;
                          delete listener;
                      };
                  },
                  "", wav),
              0);
    host::Stop();  // writes the file
    const soxfiles::Bytes file = soxfiles::ReadFile(wav);
    ASSERT_GT(file.size(), 44u);
    EXPECT_EQ(soxfiles::Output("soxi -r " + wav), "22050");
    EXPECT_EQ(soxfiles::Output("soxi -c " + wav), "2");
    std::vector<int16_t> left;
    for (size_t at = 44; at + 3 < file.size(); at += 4)
        left.push_back(static_cast<int16_t>(file[at] | (file[at + 1] << 8)));
    // 900 frames of 1000/60 ms: 15 seconds.
    EXPECT_NEAR(static_cast<double>(left.size()), 15.0 * kRate, kRate * 0.5);
    ASSERT_GE(strikes.size(), 5u);
    EXPECT_LE(unheard, 2);
    const size_t window = static_cast<size_t>(0.2 * kRate);
    for (size_t strike : strikes) {
        if (strike < window || strike + window > left.size())
            continue;
        SCOPED_TRACE("hour struck at frame " + std::to_string(strike));
        // The bell rings within a frame of the strike and was quiet just before it.
        const double after = Power(left, strike, window, kChimeHertz);
        const double before = Power(left, strike - window, window, kChimeHertz);
        EXPECT_GT(after, 1e5);
        EXPECT_GT(after, 50.0 * before);
    }
}

}  // namespace

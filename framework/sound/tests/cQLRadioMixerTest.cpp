// The radio on the headless mixer: what is heard, and how loud, with a fixed seed on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/platform/cQLLanguageManager.h"
#include "framework/sound/cQLRadio.h"
#include "framework/sound/tests/RadioFixture.h"
#include "framework/sound/tests/SoundFixture.h"

namespace {

// Runs a real radio on the sound system of SoundFixture, over wave files synthesised into the test
// folder. A test lays out its files first, then calls Init, and moves the clock on only through
// Play.
class RadioMixerTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        languages.EnableLanguage(kLanguageEnglish);
        radio = new cQLRadio(kRadioTestSeed);
        // This reference is the fixture's own; TearDown gives it back.
        radio->AddRef();
        radio->SetLanguageManager(&languages);
        radio->SetSoundSystem(&system);
        radio->SetRootFolder(cQLString((folder.Path() / "radio").string().c_str()).Append("\\"));
    }
    void TearDown() override {
        // The radio goes first, while the sound system and the language manager it was pointed at
        // still exist.
        radio->Release();
        SoundFixture::TearDown();
    }
    void Wave(const std::string& relative, double seconds, const std::string& synth) {
        std::filesystem::create_directories((folder.Path() / "radio" / relative).parent_path());
        Make("radio/" + relative, "-r 22050 -c 1 -b 16", seconds, synth);
    }
    // Ticks the radio on every fourth pass of a main loop of 60 frames a second, as the service list does.
    void Play(double milliseconds) {
        // A tick falls every 4 x 16.7 = 66.7 ms. The count starts anew at each call, so
        // Play(100.0) ticks once, at 66.7 ms.
        int pass = 0;
        for (double done = 0.0; done < milliseconds; done += 1000.0 / 60.0) {
            host::headless::AdvanceClock(1000.0 / 60.0);
            if (++pass % 4 == 0)
                radio->Tick();
        }
    }
    // The station's id file.
    void Touch() {
        std::filesystem::create_directories(folder.Path() / "radio" / "stations" / "A");
        std::ofstream(folder.Path() / "radio" / "stations" / "A" / "A.id").put('\0');
    }
    // The volume of the first voice that is playing. Full volume reads 0, so the 1 returned when
    // none plays cannot pass for it.
    LONG VoiceVolume() {
        for (const host::sound::VoiceState& voice : host::sound::Voices())
            if (voice.playing)
                return voice.volume;
        return 1;
    }

    // Declared before the language manager, so that the locale is in force when that is
    // constructed.
    ScopedLocale english{"en_US.UTF-8"};
    cQLLanguageManager languages;
    cQLRadio* radio = nullptr;
};

// The silences of at least 0.1 s between sounds, in seconds.
std::vector<double> Gaps(const std::vector<int16_t>& samples, int rate) {
    std::vector<double> gaps;
    // Only a silence with sound on both sides counts: `heard` stays false through the leading
    // zeros, and a trailing run is never pushed.
    size_t run = 0;
    bool heard = false;
    for (int16_t s : samples) {
        if (s == 0) {
            ++run;
            continue;
        }
        // At 22050 Hz a run must exceed 2205 zero samples, which keeps out the zeros where a wave
        // crosses the axis. A run of 88200 gives 4.0 s.
        if (heard && run > static_cast<size_t>(rate / 10))
            gaps.push_back(static_cast<double>(run) / rate);
        heard = true;
        run = 0;
    }
    return gaps;
}

// An item lasts at most 1.0 s and a gap less than 4.5 s, so 40 s have room for seven items, with
// six gaps between them.
TEST_F(RadioMixerTest, ItemsAreHeardWithGapsOfAtLeastFourSeconds) {
    Touch();
    Wave("stations/A/music/low.wav", 1.0, "sine 330");
    Wave("stations/A/music/high.wav", 1.0, "sine 660");
    Wave("stations/A/dj/English/talk.wav", 0.6, "square 120");
    Wave("stations/A/jingle/English/ding.wav", 0.4, "sine 1320");
    Wave("commercl/English/ad.wav", 0.8, "sawtooth 220");
    Listen();
    ASSERT_TRUE(radio->Init());
    Play(40000.0);
    const std::vector<int16_t> left = Channel(Heard(), 0);
    const std::vector<double> gaps = Gaps(left, 22050);
    ASSERT_GE(gaps.size(), 5u) << "items heard in 40 s";
    for (double gap : gaps)
        EXPECT_GE(gap, kRadioGapMs / 1000.0);
    // The margin allows for the 66.7 ms between ticks and for kinds that are passed over. The
    // ASSERT on the size keeps max_element from an empty list.
    EXPECT_LT(*std::max_element(gaps.begin(), gaps.end()), 4.5) << "the next item follows the gap";
}

// Ducks are counted: two of them need two Unducks before the volume comes back.
TEST_F(RadioMixerTest, DuckingLowersTheRadioUntilTheLastUnduck) {
    Touch();
    // Long enough to be still sounding at every check below, since the clock moves on only 100 ms.
    Wave("stations/A/welcome.wav", 5.0, "sine 440");
    Wave("stations/A/music/tune.wav", 1.0, "sine 330");
    ASSERT_TRUE(radio->Init());
    Play(100.0);
    ASSERT_EQ(VoiceVolume(), 0) << "full volume";
    radio->Duck();
    radio->Duck();
    EXPECT_EQ(VoiceVolume(), SoundAttenuation(kRadioDuckedVolume));
    radio->Unduck();
    EXPECT_EQ(VoiceVolume(), SoundAttenuation(kRadioDuckedVolume));
    // The new volume is stored at once but reaches the voice only with the last Unduck.
    radio->SetVolume(1000);
    EXPECT_EQ(VoiceVolume(), SoundAttenuation(kRadioDuckedVolume)) << "nothing audible changes while ducked";
    EXPECT_EQ(radio->GetVolume(), 1000);
    radio->Unduck();
    EXPECT_EQ(VoiceVolume(), SoundAttenuation(1000));
}

TEST_F(RadioMixerTest, RemovingTheStationThatPlaysSilencesIt) {
    Touch();
    Wave("stations/A/welcome.wav", 5.0, "sine 440");
    Wave("stations/A/music/tune.wav", 1.0, "sine 330");
    ASSERT_TRUE(radio->Init());
    Play(100.0);
    ASSERT_TRUE(radio->GetSound()->IsPlaying());
    ASSERT_TRUE(radio->RemoveStation(radio->GetStation(0), true));
    EXPECT_FALSE(radio->GetSound()->IsPlaying());
    EXPECT_EQ(radio->GetStationCount(), 0);
    EXPECT_FALSE(radio->Tick());
    // Listening starts after the removal, so the part of the welcome already played stays out of
    // the peak.
    Listen();
    Play(1000.0);
    EXPECT_EQ(Peak(Channel(Heard(), 0)), 0);
}

}  // namespace

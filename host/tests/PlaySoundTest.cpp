// The one-call wave player over the headless mixer: what it plays is heard in the mix, a new call
// replaces the sound, null stops it, and files that are not playable waves are refused by name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/DirectSound.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"
#include "host/PlaySound.h"
#include "host/Time.h"
#include "host/testing/TempFolder.h"

namespace {

// Mono 16-bit samples take 2 bytes each, so 22050 samples a second make 44100 bytes a second.
const WAVEFORMATEX kMono16{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};

// `seconds` of one 16-bit sample value, as a wave file.
std::string WriteTone(const TempFolder& folder, const char* name, double seconds, int16_t value) {
    // Samples are stored low byte first, as wave files need: -2000 is F830 in hex and becomes 30,
    // F8. Half a second gives 11025 samples, or 22050 bytes.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8));
    }
    const std::string path = folder.File(name);
    EXPECT_TRUE(host::sound::WriteWaveFile(path, kMono16, bytes));
    return path;
}

// The mixer's list can also hold voices that have stopped, so its size alone would not tell what
// is sounding.
int32_t PlayingVoices() {
    int32_t playing = 0;
    for (const host::sound::VoiceState& voice : host::sound::Voices())
        playing += voice.playing ? 1 : 0;
    return playing;
}

// Zero is silence for signed 16-bit samples. An empty mix counts as silent too.
bool Silent(const std::vector<uint8_t>& mix) {
    for (uint8_t b : mix) {
        if (b != 0)
            return false;
    }
    return true;
}

class PlaySoundTest : public ::testing::Test {
protected:
    void SetUp() override { host::sound::Reset(); }
    void TearDown() override {
        // The null call stops a sound that a test left playing, before the mixer is reset. The
        // folder member is destroyed only after this, so the wave files are still there.
        PlaySoundA(nullptr, nullptr, 0);
        host::sound::RecordMix(false);
        host::sound::Reset();
    }
    TempFolder folder;
};

TEST_F(PlaySoundTest, AFileIsHeardANewCallReplacesItAndNullStopsIt) {
    const std::string first = WriteTone(folder, "first.wav", 0.5, 1000);
    const std::string second = WriteTone(folder, "second.wav", 0.5, -2000);
    host::sound::RecordMix(true);
    host::sound::ClearMix();
    ASSERT_EQ(PlaySoundA(first.c_str(), nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    // Only 100 of the tone's 500 ms pass, so the first sound is still playing when the second call
    // comes.
    host::headless::AdvanceClock(100);
    EXPECT_FALSE(Silent(host::sound::MixedBytes()));
    ASSERT_EQ(host::sound::Voices().size(), 1u);
    const uint64_t firstSerial = host::sound::Voices()[0].serial;

    ASSERT_EQ(PlaySoundA(second.c_str(), nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    ASSERT_EQ(host::sound::Voices().size(), 1u);
    // One voice with a new serial shows that the sound was replaced, neither kept nor joined by
    // another.
    EXPECT_NE(host::sound::Voices()[0].serial, firstSerial);
    EXPECT_EQ(PlayingVoices(), 1);

    EXPECT_EQ(PlaySoundA(nullptr, nullptr, 0), TRUE);
    EXPECT_TRUE(host::sound::Voices().empty());
    // The mix still holds what was heard before the stop, so it is emptied before listening for
    // silence.
    host::sound::ClearMix();
    host::headless::AdvanceClock(100);
    EXPECT_TRUE(Silent(host::sound::MixedBytes()));
}

TEST_F(PlaySoundTest, ASynchronousCallReturnsOnceTheSoundHasPlayed) {
    const std::string tone = WriteTone(folder, "tone.wav", 0.25, 1000);
    const DWORD before = timeGetTime();
    ASSERT_EQ(PlaySoundA(tone.c_str(), nullptr, SND_FILENAME), TRUE);
    // The tone has 5512 samples (5512.5 cut down), a hair under 250 ms, so the wait must cover the
    // last part of a millisecond as well.
    EXPECT_GE(timeGetTime() - before, 250u);
    EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(PlaySoundTest, TheGameStillGetsItsSoundDeviceAfterAPlayedFile) {
    const std::string tone = WriteTone(folder, "tone.wav", 0.1, 1000);
    ASSERT_EQ(PlaySoundA(tone.c_str(), nullptr, SND_FILENAME | SND_ASYNC), TRUE);
    IDirectSound* sound = nullptr;
    // The played file is still sounding here and must not count as the device's owner. The second
    // request fails because the first one holds the device.
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    IDirectSound* second = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_ALLOCATED);
    sound->Release();
}

TEST_F(PlaySoundTest, FilesThatAreNotPlayableWavesAreRefusedByNameAndReason) {
    const std::string good = WriteTone(folder, "good.wav", 0.1, 1000);
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Writes the first `keep` bytes of the good file under a new name, with `patch` laid over them
    // from offset `at`; the patch has to fit inside the kept part.
    auto variant = [&](const char* name, size_t keep, size_t at, std::vector<char> patch) {
        std::vector<char> copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        for (size_t i = 0; i < patch.size(); ++i)
            copy[at + i] = patch[i];
        const std::string path = folder.File(name);
        std::ofstream(path, std::ios::binary).write(copy.data(), static_cast<std::streamsize>(copy.size()));
        return path;
    };
    // Ten bytes end inside the 12-byte RIFF header. Offset 20 is the format tag, where 3 means
    // float samples. Leaving out the last 100 bytes makes the data chunk claim more than is there,
    // and 36 bytes stop right after the format chunk.
    const struct {
        std::string path;
        DWORD flags;
        const char* reason;
    } cases[] = {
        {folder.File("missing.wav"), SND_FILENAME, "the file could not be opened"},
        {variant("short.wav", 10, 0, {}), SND_FILENAME, "not a RIFF WAVE file"},
        {variant("float.wav", bytes.size(), 20, {3, 0}), SND_FILENAME, "not 8- or 16-bit PCM in one or two channels"},
        {variant("cut.wav", bytes.size() - 100, 0, {}), SND_FILENAME, "a chunk runs past the end of the file"},
        {variant("nodata.wav", 36, 0, {}), SND_FILENAME, "no data chunk"},
        {good, SND_ASYNC, nullptr},  // a name, but not said to be a file
    };
    for (const auto& c : cases) {
        // SND_ASYNC is added so that a file accepted by mistake would still be playing, and be
        // counted, on the next line.
        EXPECT_EQ(PlaySoundA(c.path.c_str(), nullptr, c.flags | SND_ASYNC), FALSE) << c.path;
        EXPECT_EQ(PlayingVoices(), 0) << c.path;
        // The good file is refused only for its flags; reading it would succeed, so there is no
        // reason to compare.
        if (c.reason == nullptr)
            continue;
        WAVEFORMATEX format{};
        std::vector<uint8_t> data;
        std::string error;
        EXPECT_FALSE(host::sound::ReadWaveFile(c.path.c_str(), &format, &data, &error));
        EXPECT_EQ(error, c.path + ": " + c.reason);
    }
}

}  // namespace

// The sound-effect pool: wave names from 'FWAV' resources, channel choice, stopping by owner, each
// channel's sound heard through the headless mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/cJXSndSys.h"
#include "game/shell/SoundEffectPool.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"
#include "sim/tests/TreeFixtures.h"

namespace {

Bytes WaveName(const std::string& name) {
    Bytes bytes(name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

// Two seconds of a quiet 16-bit mono tone.
void WriteSound(const std::string& path) {
    const WAVEFORMATEX mono{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    std::vector<uint8_t> bytes(44100 * 2);
    for (size_t i = 0; i < bytes.size(); i += 2)
        bytes[i] = (i / 2) % 50 < 25 ? 0x40 : 0xC0;
    ASSERT_TRUE(host::sound::WriteWaveFile(path, mono, bytes));
}

class SoundEffectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.Put(10, WaveName("door.wav"), 1, "door", kWaveFileStringType);
        sounds.Put(11, WaveName("bell.wav"), 1, "bell", kWaveFileStringType);
        sounds.Put(12, WaveName(""), 1, "silent", kWaveFileStringType);
        for (const char* name : {"door.wav", "bell.wav", "step.wav", "a.wav"})
            WriteSound(soundFolder + name);
        ASSERT_TRUE(system.Init());
        ASSERT_TRUE(system.HasDevice());
        pool = std::make_unique<SoundEffectPool>(&system, 8, soundFolder.c_str());
        host::sound::ClearPlayCount();
    }
    void TearDown() override {
        pool.reset();
        system.Shutdown();
    }
    // Voices of the mixer that play now.
    static int Playing() {
        int playing = 0;
        for (const host::sound::VoiceState& voice : host::sound::Voices())
            playing += voice.playing ? 1 : 0;
        return playing;
    }

    TempFolder folder;
    TreeFile sounds{folder, "sounds.iff"};
    std::string soundFolder = folder.Path().string() + "/";
    cJXSndSys system;
    std::unique_ptr<SoundEffectPool> pool;
};

TEST_F(SoundEffectPoolTest, WaveNamesComeFromTheResourceUnderTheFolder) {
    char path[256] = "unchanged";
    EXPECT_TRUE(pool->GetWaveFileName(&sounds.file, 11, path));
    EXPECT_EQ(path, soundFolder + "bell.wav");
    // A name cut (no NUL), random bytes and an empty resource name no file: they play nothing.
    sounds.Put(13, Bytes{'b', 'e', 'l'}, 1, "cut", kWaveFileStringType);
    sounds.Put(14, Bytes{'b', 0x1B, 0x9B, 'x', 0, 0xFF}, 1, "random", kWaveFileStringType);
    sounds.Put(15, Bytes{}, 1, "emptied", kWaveFileStringType);
    for (int32_t id : {0, 12, 99, 13, 14, 15}) {  // no id, an empty name, no resource, damaged ones
        EXPECT_FALSE(pool->GetWaveFileName(&sounds.file, id, path)) << id;
        EXPECT_EQ(pool->PlayById(&sounds.file, id, false, 1, 0), 0) << id;
    }
    EXPECT_EQ(host::sound::PlayCount(), 0u);
}

TEST_F(SoundEffectPoolTest, NamesThatDoNotFitAPathAreRefused) {
    sounds.Put(20, Bytes(300, 'a'), 1, "long", kWaveFileStringType);  // 300 characters and no end
    sounds.Put(21, WaveName(std::string(255, 'b')), 1, "fits", kWaveFileStringType);
    char path[256];
    SoundEffectPool bare(&system, 1, nullptr);
    EXPECT_FALSE(bare.GetWaveFileName(&sounds.file, 20, path));
    EXPECT_EQ(bare.PlayById(&sounds.file, 20, false, 1, 0), 0);
    ASSERT_TRUE(bare.GetWaveFileName(&sounds.file, 21, path));
    EXPECT_EQ(std::string(path), std::string(255, 'b'));
    // The folder and the name together must fit as well.
    const std::string deepFolder(250, 'f');
    SoundEffectPool deep(&system, 1, deepFolder.c_str());
    EXPECT_FALSE(deep.GetWaveFileName(&sounds.file, 11, path));  // "bell.wav"
    EXPECT_EQ(deep.PlayById(&sounds.file, 11, false, 1, 0), 0);
    EXPECT_EQ(deep.PlayByName("bell.wav"), 0);
    EXPECT_EQ(host::sound::PlayCount(), 0u);
}

TEST_F(SoundEffectPoolTest, AFullPoolPlaysNothingAndInterruptsNothing) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pool->PlayById(&sounds.file, 10, i % 2 == 0, 100 + i, 0), 1);
    }
    EXPECT_EQ(pool->PlayById(&sounds.file, 11, false, 200, 0), 0);
    EXPECT_EQ(pool->PlayByName("step.wav"), 0);
    EXPECT_EQ(host::sound::PlayCount(), 8u);
    EXPECT_EQ(Playing(), 8);
    for (int16_t i = 0; i < 8; ++i) {
        EXPECT_EQ(pool->GetChannel(i).mOwner, 100 + i);
        EXPECT_EQ(pool->GetChannel(i).mFileName, soundFolder + "door.wav");
        EXPECT_EQ(pool->GetChannel(i).mSound.IsLooping(), i % 2 == 0);
    }
    // Sounds played once end; the looping ones keep their channels.
    host::headless::AdvanceClock(2500);
    EXPECT_EQ(Playing(), 4);
    EXPECT_EQ(pool->PlayByName("step.wav"), 1);
    EXPECT_EQ(pool->GetChannel(1).mFileName, soundFolder + "step.wav");
    EXPECT_EQ(pool->GetChannel(1).mOwner, 0);
    EXPECT_FALSE(pool->GetChannel(1).mSound.IsLooping());
    EXPECT_EQ(Playing(), 5);
}

// A free channel asked for the sound it last played plays it again without reading the file (here
// gone); another sound, or the same with looping changed, is read afresh.
TEST_F(SoundEffectPoolTest, TheSameSoundAgainPlaysFromWhatItsChannelLoaded) {
    SoundEffectPool one(&system, 1, soundFolder.c_str());
    ASSERT_EQ(one.PlayByName("step.wav"), 1);
    std::filesystem::remove(soundFolder + "step.wav");
    host::headless::AdvanceClock(2500);
    EXPECT_EQ(one.PlayByName("step.wav"), 1);
    EXPECT_EQ(Playing(), 1);
    host::headless::AdvanceClock(2500);
    EXPECT_EQ(Playing(), 0);                                   // played once, not looping
    EXPECT_EQ(one.PlayById(&sounds.file, 10, true, 3, 0), 1);  // door.wav, looping
    one.StopAll();
    EXPECT_EQ(one.PlayByName("door.wav"), 1);
    EXPECT_FALSE(one.GetChannel(0).mSound.IsLooping());
    host::headless::AdvanceClock(2500);
    EXPECT_EQ(Playing(), 0);
    std::filesystem::remove(soundFolder + "door.wav");
    one.StopAll();
    EXPECT_EQ(one.PlayById(&sounds.file, 10, true, 3, 0), 0);  // looping now: read afresh, and gone
    EXPECT_EQ(host::sound::PlayCount(), 4u);
}

// Step plays on channel 0 and the door on channel 1; once both ended, the door again is played by the
// channel that holds it (its file gone, so a read would fail) and step stays loaded on channel 0.
TEST_F(SoundEffectPoolTest, AnEffectPlayedAgainComesFromTheFreeChannelThatHoldsIt) {
    SoundEffectPool two(&system, 2, soundFolder.c_str());
    ASSERT_EQ(two.PlayByName("step.wav"), 1);
    ASSERT_EQ(two.PlayByName("door.wav"), 1);
    host::headless::AdvanceClock(2500);
    ASSERT_EQ(Playing(), 0);
    std::filesystem::remove(soundFolder + "door.wav");
    EXPECT_EQ(two.PlayByName("door.wav"), 1);
    EXPECT_TRUE(two.GetChannel(1).IsPlaying());
    EXPECT_EQ(two.GetChannel(0).mFileName, soundFolder + "step.wav");
    EXPECT_TRUE(two.GetChannel(0).mSound.IsLoaded());
}

// A file changed since its channel loaded it is read again (here one second long instead of two).
TEST_F(SoundEffectPoolTest, AnEffectWhoseFileChangedIsReadAgain) {
    const std::string step = soundFolder + "step.wav";
    // An hour old: nothing can have changed unseen within the file times' resolution.
    std::filesystem::last_write_time(step, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    SoundEffectPool one(&system, 1, soundFolder.c_str());
    ASSERT_EQ(one.PlayByName("step.wav"), 1);
    EXPECT_EQ(one.GetChannel(0).mSound.GetDataBytes(), 44100u * 2);
    host::headless::AdvanceClock(2500);
    const WAVEFORMATEX mono{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    ASSERT_TRUE(host::sound::WriteWaveFile(step, mono, std::vector<uint8_t>(44100, 0x40)));
    EXPECT_EQ(one.PlayByName("step.wav"), 1);
    EXPECT_EQ(one.GetChannel(0).mSound.GetDataBytes(), 44100u);
}

TEST_F(SoundEffectPoolTest, StopByOwnerStopsOnlyThatOwnersLastPlays) {
    ASSERT_EQ(pool->PlayById(&sounds.file, 10, true, 17, 0), 1);  // channel 0
    ASSERT_EQ(pool->PlayById(&sounds.file, 11, true, 17, 0), 1);  // channel 1
    ASSERT_EQ(pool->PlayById(&sounds.file, 10, true, 5, 0), 1);   // channel 2
    pool->StopByOwner(17);
    EXPECT_FALSE(pool->GetChannel(0).IsPlaying());
    EXPECT_FALSE(pool->GetChannel(1).IsPlaying());
    EXPECT_TRUE(pool->GetChannel(2).IsPlaying());
    EXPECT_EQ(pool->GetChannel(0).mOwner, 17);  // the owner stays with the stopped channel
    // Channel 0 now plays for owner 9 (the door once, which no free channel holds, so the first free
    // one takes it): an earlier owner's stop does not reach it.
    ASSERT_EQ(pool->PlayById(&sounds.file, 10, false, 9, 0), 1);
    pool->StopByOwner(17);
    EXPECT_TRUE(pool->GetChannel(0).IsPlaying());
    EXPECT_EQ(Playing(), 2);
    pool->StopAll();
    for (int16_t i = 0; i < pool->GetCount(); ++i) {
        EXPECT_FALSE(pool->GetChannel(i).IsPlaying()) << i;
    }
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundEffectPoolTest, WaveNameListAndEntriesReadEveryResource) {
    std::vector<WaveNameEntry> list;
    LoadWaveNameList(&sounds.file, list);
    ASSERT_EQ(list.size(), 3u);
    // In the file's index order, each entry with the name stored under its id.
    const std::map<int32_t, std::string> names = {{10, "door.wav"}, {11, "bell.wav"}, {12, ""}};
    for (int16_t index = 1; index <= 3; ++index) {
        MacHandle* handle = sounds.file.GetIndResource(kWaveFileStringType, index, nullptr);
        int16_t id = 0;
        sounds.file.GetResourceID(handle, &id);
        EXPECT_EQ(sounds.file.FreeResource(handle), 0);
        const WaveNameEntry& entry = list[static_cast<size_t>(index - 1)];
        EXPECT_EQ(entry.mId, id);
        EXPECT_EQ(entry.mName, names.at(entry.mId));
    }
    WaveNameEntry entry;
    EXPECT_TRUE(entry.Load(&sounds.file, 11));
    EXPECT_EQ(entry.mId, 11);
    EXPECT_STREQ(entry.mName, "bell.wav");
    EXPECT_FALSE(entry.Load(&sounds.file, 40));
}

TEST_F(SoundEffectPoolTest, NamesASoundForThePrimitiveTextsWithoutTheFolder) {
    char name[32] = "unchanged";
    EXPECT_TRUE(pool->GetSoundName(&sounds.file, 11, name, sizeof name));
    EXPECT_STREQ(name, "bell.wav");
    // Cut to the buffer, and nothing for a missing resource.
    char small[5];
    EXPECT_TRUE(pool->GetSoundName(&sounds.file, 10, small, sizeof small));
    EXPECT_STREQ(small, "door");
    EXPECT_FALSE(pool->GetSoundName(&sounds.file, 40, name, sizeof name));
    EXPECT_FALSE(pool->GetSoundName(nullptr, 11, name, sizeof name));
}

TEST_F(SoundEffectPoolTest, ThePublishedPoolIsForgottenWhenItGoes) {
    const ObjectSounds* installed = nullptr;
    {
        SoundEffectPool published(&system, 2, nullptr);
        SoundEffectPool::SetGamePool(&published);
        SetObjectSounds(&published);
        installed = &published;
        EXPECT_EQ(SoundEffectPool::GetGamePool(), &published);
        EXPECT_EQ(published.PlayByName((soundFolder + "a.wav").c_str()), 1);
        EXPECT_EQ(published.GetChannel(0).mFileName, soundFolder + "a.wav");
    }
    EXPECT_EQ(SoundEffectPool::GetGamePool(), nullptr);
    EXPECT_NE(&GetObjectSounds(), installed);
}

}  // namespace

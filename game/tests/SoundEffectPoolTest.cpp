// The sound-effect pool: wave names from 'FWAV' resources, channel choice, stopping by owner.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/SoundEffectPool.h"
#include "sim/tests/TreeFixtures.h"

namespace {

Bytes WaveName(const std::string& name) {
    Bytes bytes(name.begin(), name.end());
    bytes.push_back(0);
    return bytes;
}

class SoundEffectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.Put(10, WaveName("door.wav"), 1, "door", kWaveFileStringType);
        sounds.Put(11, WaveName("bell.wav"), 1, "bell", kWaveFileStringType);
        sounds.Put(12, WaveName(""), 1, "silent", kWaveFileStringType);
    }

    TempFolder folder;
    TreeFile sounds{folder, "sounds.iff"};
    SoundEffectPool pool{nullptr, 8, "Sounds/"};
};

TEST_F(SoundEffectPoolTest, WaveNamesComeFromTheResourceUnderTheFolder) {
    char path[256] = "unchanged";
    EXPECT_TRUE(pool.GetWaveFileName(&sounds.file, 11, path));
    EXPECT_STREQ(path, "Sounds/bell.wav");
    for (int32_t id : {0, 12, 99}) {  // no id, an empty name, no resource
        EXPECT_FALSE(pool.GetWaveFileName(&sounds.file, id, path)) << id;
        EXPECT_EQ(pool.PlayById(&sounds.file, id, false, 1, 0), 0) << id;
    }
    EXPECT_TRUE(pool.GetRequests().empty());
}

TEST_F(SoundEffectPoolTest, AFullPoolPlaysNothingAndInterruptsNothing) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pool.PlayById(&sounds.file, 10, i % 2 == 0, 100 + i, 0), 1);
    }
    EXPECT_EQ(pool.PlayById(&sounds.file, 11, false, 200, 0), 0);
    EXPECT_EQ(pool.PlayByName("step.wav"), 0);
    ASSERT_EQ(pool.GetRequests().size(), 8u);
    for (int16_t i = 0; i < 8; ++i) {
        EXPECT_EQ(pool.GetChannel(i).mOwner, 100 + i);
        EXPECT_STREQ(pool.GetChannel(i).mFileName, "Sounds/door.wav");
    }
    // Sounds played once end; the looping ones keep their channels.
    pool.FinishOneShots();
    EXPECT_EQ(pool.PlayByName("step.wav"), 1);
    EXPECT_STREQ(pool.GetChannel(1).mFileName, "Sounds/step.wav");
    EXPECT_EQ(pool.GetChannel(1).mOwner, 0);
    const SoundEffectPool::Request& last = pool.GetRequests().back();
    EXPECT_EQ(last.kind, SoundEffectPool::Request::kPlay);
    EXPECT_STREQ(last.path, "Sounds/step.wav");
    EXPECT_FALSE(last.looped);
}

TEST_F(SoundEffectPoolTest, StopByOwnerStopsOnlyThatOwnersLastPlays) {
    ASSERT_EQ(pool.PlayById(&sounds.file, 10, true, 17, 0), 1);  // channel 0
    ASSERT_EQ(pool.PlayById(&sounds.file, 11, true, 17, 0), 1);  // channel 1
    ASSERT_EQ(pool.PlayById(&sounds.file, 10, true, 5, 0), 1);   // channel 2
    pool.StopByOwner(17);
    EXPECT_FALSE(pool.GetChannel(0).mPlaying);
    EXPECT_FALSE(pool.GetChannel(1).mPlaying);
    EXPECT_TRUE(pool.GetChannel(2).mPlaying);
    EXPECT_EQ(pool.GetChannel(0).mOwner, 17);  // the owner stays with the stopped channel
    // Channel 0 now plays for owner 9: an earlier owner's stop does not reach it.
    ASSERT_EQ(pool.PlayById(&sounds.file, 11, true, 9, 0), 1);
    pool.StopByOwner(17);
    EXPECT_TRUE(pool.GetChannel(0).mPlaying);
    EXPECT_EQ(pool.GetRequests().back().kind, SoundEffectPool::Request::kStopOwner);
    EXPECT_EQ(pool.GetRequests().back().owner, 17);
    pool.StopAll();
    for (int16_t i = 0; i < pool.GetCount(); ++i) {
        EXPECT_FALSE(pool.GetChannel(i).mPlaying) << i;
    }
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

TEST(SoundEffectPoolGamePool, ThePublishedPoolIsForgottenWhenItGoes) {
    const ObjectSounds* installed = nullptr;
    {
        SoundEffectPool pool(nullptr, 2, nullptr);
        SoundEffectPool::SetGamePool(&pool);
        SetObjectSounds(&pool);
        installed = &pool;
        EXPECT_EQ(SoundEffectPool::GetGamePool(), &pool);
        EXPECT_EQ(pool.PlayByName("a.wav"), 1);
        EXPECT_STREQ(pool.GetChannel(0).mFileName, "a.wav");
    }
    EXPECT_EQ(SoundEffectPool::GetGamePool(), nullptr);
    EXPECT_NE(&GetObjectSounds(), installed);
}

}  // namespace

// The DirectSound subset on the headless mixer: buffers, cursors, locks, duplicates, the lost-buffer
// error, the primary format and the device that is not there.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/DirectSound.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"

namespace {

// One mono 16-bit frame is 2 bytes and 22050 of them make a second, so 44100 buffer bytes last one
// second. Byte sizes and cursor positions in the tests below follow from this.
const WAVEFORMATEX kMono16{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};

// Gives each test a freshly reset mixer with one open device at priority level. The tests release
// the buffers they create; the device is released here.
class SoundMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::sound::Reset();
        ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
        ASSERT_EQ(sound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void TearDown() override {
        // The pointer is null when SetUp could not create the device, or when a test gave it up
        // and failed before opening another.
        if (sound != nullptr)
            sound->Release();
        // The first test ends with cooperative levels still refused. The next SetUp needs DS_OK
        // from SetCooperativeLevel, so such switches must not outlive a test.
        host::sound::Reset();
    }
    // Makes a secondary buffer in kMono16 with volume, pan and frequency control unless other
    // flags are given. The caller releases it. A failed creation is recorded but does not stop the
    // test, and null comes back.
    IDirectSoundBuffer* Buffer(DWORD bytes,
                               DWORD flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY) {
        WAVEFORMATEX format = kMono16;
        DSBUFFERDESC description{kDSBufferDescBytes, flags, bytes, 0, &format};
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        return buffer;
    }
    IDirectSound* sound = nullptr;
};

TEST_F(SoundMixerTest, OneDeviceAtATimeAndNoneWithoutASoundCard) {
    IDirectSound* second = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_ALLOCATED);
    // The open device has to go first, since while it exists a second creation is answered with
    // DSERR_ALLOCATED as above. Clearing the pointer keeps TearDown from releasing it twice if a
    // later step fails.
    sound->Release();
    sound = nullptr;
    host::sound::SetDevicePresent(false);
    EXPECT_EQ(DirectSoundCreate(nullptr, &second, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(second, nullptr);
    host::sound::SetDevicePresent(true);
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    // With the switch on, each of the three levels is refused, so a caller that falls back from
    // exclusive to normal gets nowhere either.
    host::sound::SetRefuseCooperativeLevels(true);
    for (DWORD level : {DSSCL_EXCLUSIVE, DSSCL_PRIORITY, DSSCL_NORMAL})
        EXPECT_EQ(sound->SetCooperativeLevel(nullptr, level), DSERR_ALLOCATED);
}

TEST_F(SoundMixerTest, BuffersRefuseWhatTheMixCannotPlay) {
    // The derived fields agree with each other (22050 frames of 3 bytes are 66150 bytes a second),
    // so the sample width of 24 bits is what gets refused.
    WAVEFORMATEX wide{WAVE_FORMAT_PCM, 1, 22050, 66150, 3, 24, 0};
    // Format tag 6 is A-law, so this one is refused for not being PCM.
    WAVEFORMATEX alaw{6, 1, 8000, 8000, 1, 8, 0};
    WAVEFORMATEX good = kMono16;
    // The rows with the good format fail for size or flags. 1001 splits a 2-byte frame, 2 is a
    // whole frame but below the minimum size, and DSBSIZE_MAX + 1 is even but too large. A
    // structure size of 24 is refused where 20 is accepted, and a primary buffer may not ask for
    // 1000 bytes of its own.
    const struct {
        DSBUFFERDESC description;
        HRESULT result;
    } cases[] = {
        {{20, 0, 1000, 0, &wide}, DSERR_INVALIDPARAM},
        {{20, 0, 1000, 0, &alaw}, DSERR_INVALIDPARAM},
        {{20, 0, 0, 0, &good}, DSERR_INVALIDPARAM},
        {{20, 0, 1001, 0, &good}, DSERR_INVALIDPARAM},  // not whole frames
        {{20, 0, 2, 0, &good}, DSERR_INVALIDPARAM},
        {{20, 0, DSBSIZE_MAX + 1, 0, &good}, DSERR_INVALIDPARAM},
        {{24, 0, 1000, 0, &good}, DSERR_INVALIDPARAM},
        {{20, DSBCAPS_LOCHARDWARE, 1000, 0, &good}, DSERR_CONTROLUNAVAIL},
        {{20, DSBCAPS_PRIMARYBUFFER, 1000, 0, nullptr}, DSERR_INVALIDPARAM},
        {{20, 0, 1000, 0, &good}, DS_OK},
    };
    for (const auto& c : cases) {
        // Reset for each row, so that only a buffer this row created is released.
        IDirectSoundBuffer* buffer = nullptr;
        EXPECT_EQ(sound->CreateSoundBuffer(&c.description, &buffer, nullptr), c.result) << c.description.dwBufferBytes;
        if (buffer != nullptr)
            buffer->Release();
    }
    // Without DSBCAPS_CTRLVOLUME the volume can be neither set nor read.
    IDirectSoundBuffer* plain = Buffer(1000, 0);
    LONG volume = 0;
    EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->GetVolume(&volume), DSERR_CONTROLUNAVAIL);
    plain->Release();
    IDirectSoundBuffer* buffer = Buffer(1000);
    // Each value is one step outside its range: volume ends at 0, pan at 10000, and frequency
    // begins at 100.
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetPan(10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetFrequency(99), DSERR_INVALIDPARAM);
    // DSBFREQUENCY_ORIGINAL is a request for the format's own rate. Reading the frequency back
    // gives that rate, 22050, and not the constant.
    EXPECT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    DWORD frequency = 0;
    EXPECT_EQ(buffer->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 22050u);
    buffer->Release();
}

TEST_F(SoundMixerTest, LocksWrapIntoTwoRegionsAndDuplicatesShareTheSamples) {
    IDirectSoundBuffer* buffer = Buffer(1000);
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    // 800 + 500 runs 300 bytes past the end of 1000. The first region is therefore bytes 800 to
    // 999 and the second bytes 0 to 299.
    ASSERT_EQ(buffer->Lock(800, 500, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    EXPECT_EQ(firstBytes, 200u);
    EXPECT_EQ(secondBytes, 300u);
    std::memset(first, 0x11, firstBytes);
    std::memset(second, 0x22, secondBytes);
    EXPECT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
    // The flag overrides the size of 0 and yields the whole buffer as one region, so there is no
    // second pointer.
    ASSERT_EQ(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(firstBytes, 1000u);
    EXPECT_EQ(second, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(first);
    EXPECT_EQ(bytes[0], 0x22);
    EXPECT_EQ(bytes[299], 0x22);
    EXPECT_EQ(bytes[300], 0);  // silence where nothing was written
    EXPECT_EQ(bytes[999], 0x11);
    // Offsets run from 0 to 999, so 1000 is refused even for a single byte. The pointer in `first`
    // is compared again further down and must survive this refused call.
    EXPECT_EQ(buffer->Lock(1000, 1, &first, &firstBytes, &second, &secondBytes, 0), DSERR_INVALIDPARAM);

    // Set before duplicating, because the duplicate is expected to start with the volume its
    // source has at that moment.
    ASSERT_EQ(buffer->SetVolume(-600), DS_OK);
    IDirectSoundBuffer* duplicate = nullptr;
    ASSERT_EQ(sound->DuplicateSoundBuffer(buffer, &duplicate), DS_OK);
    LONG volume = 0;
    EXPECT_EQ(duplicate->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);
    void* shared = nullptr;
    ASSERT_EQ(duplicate->Lock(0, 0, &shared, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER), DS_OK);
    // Equal addresses show that both buffers look at one block of samples, not at two equal
    // copies.
    EXPECT_EQ(shared, first);
    // Each has its own cursor.
    ASSERT_EQ(duplicate->SetCurrentPosition(400), DS_OK);
    // Starts at 1 so that the expected 0 has to be written by the call.
    DWORD play = 1;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(duplicate->GetCurrentPosition(&play, nullptr), DS_OK);
    EXPECT_EQ(play, 400u);
    duplicate->Release();
    buffer->Release();
}

TEST_F(SoundMixerTest, CursorsFollowTheClockAndABufferPlayedOnceStopsAtItsEnd) {
    IDirectSoundBuffer* once = Buffer(44100);    // one second
    IDirectSoundBuffer* looped = Buffer(44100);  // one second, looping
    ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(looped->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // Time moves only by these calls, which makes the cursor positions exact.
    host::headless::AdvanceClock(250);
    DWORD play = 0;
    DWORD write = 0;
    ASSERT_EQ(once->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, 11024u);  // 5512 frames of 22050 in 250 ms
    // The write cursor runs ahead of the play cursor; the bytes between them are already committed
    // to the mix.
    EXPECT_GT(write, play);
    DWORD status = 0;
    EXPECT_EQ(looped->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // Now 1250 ms in all, past the end of the one-second buffers. The one played once has lost its
    // playing flag, while the looping one has wrapped: 27562 frames less 22050 leaves 5512, or
    // 11024 bytes.
    host::headless::AdvanceClock(1000);
    EXPECT_EQ(once->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(once->GetCurrentPosition(&play, nullptr), DS_OK);
    EXPECT_EQ(play, 0u);  // back at the start, ready to play again
    EXPECT_EQ(looped->GetCurrentPosition(&play, nullptr), DS_OK);
    EXPECT_EQ(play, 11024u);  // 1.25 s into a one-second loop
    once->Release();
    looped->Release();
}

TEST_F(SoundMixerTest, ALostBufferRefusesToPlayUntilRestored) {
    IDirectSoundBuffer* buffer = Buffer(4410);
    // Losing the buffers makes Play and Lock fail, yet GetStatus still succeeds, because it is how
    // a caller learns of the loss.
    host::sound::LoseBuffers();
    DWORD status = 0;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    void* first = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 10, &first, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    // The count is 1 and not 2, since the Play refused while the buffer was lost does not count.
    EXPECT_EQ(host::sound::PlayCountOf(buffer), 1u);
    buffer->Release();
}

TEST_F(SoundMixerTest, ThePrimaryBufferSetsTheFormatOfTheMix) {
    // A primary buffer is asked for with size 0 and no format. Its format comes from SetFormat
    // afterwards.
    DSBUFFERDESC description{kDSBufferDescBytes, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    WAVEFORMATEX mono8{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0};
    ASSERT_EQ(primary->SetFormat(&mono8), DS_OK);
    // The rate and block size fit three one-byte channels, so the channel count is the reason for
    // the refusal. The mix measured below still has the mono size, which shows that the refused
    // call changed nothing.
    WAVEFORMATEX bad{WAVE_FORMAT_PCM, 3, 11025, 33075, 3, 8, 0};
    EXPECT_EQ(primary->SetFormat(&bad), DSERR_INVALIDPARAM);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    host::sound::RecordMix(true);
    // Cleared just before the clock moves, so that the recording holds exactly the next 100 ms.
    host::sound::ClearMix();
    host::headless::AdvanceClock(100);
    const std::vector<uint8_t> mix = host::sound::MixedBytes();
    EXPECT_EQ(mix.size(), 1102u);                            // 100 ms of 11025 one-byte frames
    EXPECT_EQ(mix, std::vector<uint8_t>(mix.size(), 0x80));  // 8-bit silence
    host::sound::RecordMix(false);
    primary->Release();
}

TEST_F(SoundMixerTest, SilenceFillsEachFormatWithItsMiddleValueAndAVoiceStillMixesAfterIt) {
    DSBUFFERDESC description{kDSBufferDescBytes, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* primary = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    // Time is cut to whole frames before the bytes are counted: 100 ms at 11025 is 1102 frames,
    // hence 2204 bytes for stereo and not 2205. Eight-bit samples are unsigned with their middle
    // at 0x80, while 16-bit samples are signed and rest at 0.
    const struct {
        WAVEFORMATEX format;
        size_t bytes;  // 100 ms
        uint8_t silence;
    } cases[] = {
        {{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0}, 1102, 0x80},
        {{WAVE_FORMAT_PCM, 2, 11025, 22050, 2, 8, 0}, 2204, 0x80},
        {{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0}, 4410, 0x00},
        {{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0}, 8820, 0x00},
    };
    // The last row leaves the mix in 16-bit stereo, and the voice below is played into that
    // format.
    for (const auto& c : cases) {
        WAVEFORMATEX format = c.format;
        ASSERT_EQ(primary->SetFormat(&format), DS_OK);
        host::sound::RecordMix(true);
        host::sound::ClearMix();
        host::headless::AdvanceClock(100);
        const std::vector<uint8_t> mix = host::sound::MixedBytes();
        EXPECT_EQ(mix, std::vector<uint8_t>(c.bytes, c.silence)) << format.nChannels << " " << format.wBitsPerSample;
        host::sound::RecordMix(false);
    }
    // A full-scale voice after the silence is heard.
    IDirectSoundBuffer* voice = Buffer(4410, 0);
    void* first = nullptr;
    void* second = nullptr;
    DWORD firstBytes = 0;
    DWORD secondBytes = 0;
    ASSERT_EQ(voice->Lock(0, 4410, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    // Each sample becomes 0x4040, or 16448, which cannot be taken for silence. The 4410 bytes last
    // 100 ms, so the voice is still playing when 50 ms have been mixed.
    std::memset(first, 0x40, firstBytes);
    voice->Unlock(first, firstBytes, second, secondBytes);
    host::sound::RecordMix(true);
    host::sound::ClearMix();
    ASSERT_EQ(voice->Play(0, 0, 0), DS_OK);
    host::headless::AdvanceClock(50);
    const std::vector<uint8_t> mix = host::sound::MixedBytes();
    ASSERT_GE(mix.size(), 4u);
    // Four bytes are one 16-bit stereo frame, so the voice must be heard from the very first frame
    // and not after some leftover silence.
    EXPECT_NE(std::vector<uint8_t>(mix.begin(), mix.begin() + 4), std::vector<uint8_t>(4, 0));
    host::sound::RecordMix(false);
    voice->Release();
    primary->Release();
}

}  // namespace

// The mixer behind the DirectSound subset: the secondary buffers' play state and the render of the mix
// into the primary format. The render holds the lock only to copy the playing voices out and to write
// their cursors back, so the audio callback never waits on a long section.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "host/DirectSound.h"

namespace host::detail {

// One buffer's play state. Duplicates share the sample bytes and have a state of their own.
struct MixVoice {
    std::shared_ptr<std::vector<uint8_t>> data;
    WAVEFORMATEX format{};
    DWORD flags = 0;
    bool playing = false;
    bool looping = false;
    bool lost = false;
    uint64_t position = 0;  // frames, 32.32 fixed point
    LONG volume = 0;
    LONG pan = 0;
    DWORD frequency = 0;
    // Changes whenever the program moves the cursor or starts or stops the voice, so that a render
    // running meanwhile does not write back a stale cursor.
    uint32_t generation = 0;
    uint64_t plays = 0;
    // Never reused within the run, so that observers can tell buffers apart.
    uint64_t serial = 0;
};

class SoundMixer {
public:
    static SoundMixer& Instance();

    // Opens the device of the active back end; false when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return mOpen; }
    bool IsHeadless() const { return mHeadless; }

    std::mutex& Mutex() { return mMutex; }
    // Gives the voice its serial number and mixes it from now on.
    void AddVoice(const std::shared_ptr<MixVoice>& voice);
    void RemoveVoice(const MixVoice* voice);
    std::vector<std::shared_ptr<MixVoice>> VoicesLocked() const { return mVoices; }

    WAVEFORMATEX OutputFormat() const;
    // False for a format the mix cannot take (not PCM, not 8 or 16 bits, not 1 or 2 channels).
    bool SetOutputFormat(const WAVEFORMATEX& format);

    // Mixes `frames` frames of the output format into `out` and advances every playing voice.
    void Render(uint8_t* out, uint32_t frames);
    // Without a device pulling the mix (headless, or a window without an audio device): renders up to
    // the clock.
    void CatchUp();

    void Record(bool on);
    std::vector<uint8_t>& Recorded() { return mRecorded; }
    void CountPlay() { ++mPlayCount; }
    uint64_t PlayCount() const { return mPlayCount; }
    void ClearPlayCount() { mPlayCount = 0; }
    void LoseAll();

    bool devicePresent = true;
    bool refuseCooperativeLevels = false;
    // A DirectSound device holds the mixer (one at a time); PlaySoundA may have opened it without one.
    bool directSoundHeld = false;

private:
    SoundMixer();
    void RenderBlock(uint8_t* out, uint32_t frames);
    // The clock the mix is rendered on when no device pulls it: the manual clock headless, the host's
    // clock in a window.
    int64_t ClockMicroseconds() const;

    mutable std::mutex mMutex;
    std::mutex mRenderMutex;  // one render at a time
    std::vector<std::shared_ptr<MixVoice>> mVoices;
    WAVEFORMATEX mOutput{};
    bool mOpen = false;
    bool mHeadless = true;
    std::atomic<bool> mDevice{false};  // SDL's audio device pulls the mix
    uint64_t mFramesRendered = 0;
    int64_t mStartMicroseconds = 0;
    bool mRecording = false;
    std::vector<uint8_t> mRecorded;
    uint64_t mPlayCount = 0;
    uint64_t mNextSerial = 1;
};

// Converts a DirectSound attenuation (hundredths of a decibel, -10000..0) into a 16.16 gain.
int32_t GainFromAttenuation(LONG hundredthsOfDecibel);

}  // namespace host::detail

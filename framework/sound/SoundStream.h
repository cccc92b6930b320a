// The state of a streamed sound: its open wave file and where the refills stand.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/sound/cJXWave.h"

struct SoundStream : cJXWave {
    uint32_t mBufferBytes = 0;
    uint32_t mSegmentBytes = 0;
    uint32_t mWriteOffset = 0;
    uint32_t mLastPlayPos = 0;
    uint32_t mBytesPlayed = 0;
    uint32_t mStopped = 1;
    uint32_t mEndOfData = 0;
    uint32_t mDrainSegments = 0;
    // Set and killed from both the caller's thread and the refill itself.
    std::atomic<uint32_t> mTimerId{0};
    std::atomic<uint32_t> mTimerRunning{0};
    uint32_t mPlaying = 0;
    uint32_t mLoopBuffer = 0;
    uint32_t mBusy = 0;
    // A rewind found no samples: the loop is over, and the stream ends with the data it has.
    uint32_t mLoopEnded = 0;

    // Every streaming field back to 0, stopped.
    void ResetState();
};

/*
 * Derives the clock from the raw timer plus an offset that absorbs stalls.
 */
#include "resfile/timing/FrameClock.h"

#include "host/Time.h"

FrameClock gFrameClock;

void FrameClock::Update() {
    Update(timeGetTime());
}

void FrameClock::Update(uint32_t raw) {
    mLastRaw = raw;
    const uint32_t t = raw + mOffset;
    uint32_t delta = t - mCurrent;
    if (delta > mMaxDelta) {
        delta = mMaxDelta;
        mCurrent += mMaxDelta;
        // With the clock at 0, raw 5000 gives 2000 and an offset of -3000 modulo 2^32, so raw 5016
        // then reads 2016.
        mOffset = mCurrent - raw;
    } else {
        mCurrent = t;
    }
    mLastDelta = delta;
    ++mFrames;
}

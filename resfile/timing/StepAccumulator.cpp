/*
 * Banks the time between calls and pays it out one step at a time.
 */
#include "resfile/timing/StepAccumulator.h"

#include <cstdint>

void StepAccumulator::AddTime(uint32_t now) {
    if (mHasLastTime) {
        mAccumulated += now - mLastTime;
    } else {
        mAccumulated = mStep;
    }
    mLastTime = now;
    mHasLastTime = true;
    if (mMaxSteps != 0) {
        // Multiplied in 64 bits, since the product may not fit in 32.
        const uint64_t cap = static_cast<uint64_t>(mStep) * mMaxSteps;
        if (mAccumulated > cap) {
            mAccumulated = static_cast<uint32_t>(cap);
        }
    }
}

int StepAccumulator::TakeStep() {
    if (mStep == 0 || mAccumulated < mStep) {
        return 0;
    }
    // The remainder stays for later frames: 250 ms at a step of 100 gives two steps and leaves 50.
    mAccumulated -= mStep;
    return 1;
}

void StepAccumulator::Reset(uint32_t n) {
    mAccumulated = n * mStep;
    mLastTime = 0;
    mHasLastTime = false;
}

/*
 * Stores a ramp as its target, its end time and a signed rate per millisecond, and works out the
 * value backwards from the end. Each start or change only resets these fields; nothing needs a
 * call per frame.
 */
#include "resfile/timing/Ramp.h"

#include <cmath>

Ramp::Ramp(float target) : mTarget(target) {}

void Ramp::StartFrom(float value, uint32_t now) {
    mSignedRate = mTarget > value ? mRate : -mRate;
    if (mSignedRate == 0.0f) {
        mEnd = now;
        return;
    }
    // From 0 to 10 at rate 0.5 the end is now + 20; a fraction of a millisecond is dropped.
    mEnd = now + static_cast<uint32_t>((mTarget - value) / mSignedRate);
}

void Ramp::StartAtRate(float value, float target, float rate, uint32_t now) {
    mTarget = target;
    mRate = std::fabs(rate);
    StartFrom(value, now);
}

void Ramp::StartTimed(float value, float target, uint32_t duration, uint32_t now) {
    mTarget = target;
    mEnd = now + duration;
    if (duration == 0) {
        mSignedRate = 0.0f;  // keeps the rate magnitude: ValueAt reads the target from now on
        return;
    }
    mSignedRate = (target - value) / static_cast<float>(duration);
    mRate = std::fabs(mSignedRate);
}

void Ramp::SetRate(float rate, uint32_t now) {
    const float value = ValueAt(now);
    mRate = std::fabs(rate);
    StartFrom(value, now);
}

void Ramp::SetTarget(float target, uint32_t now) {
    // Must be read before mTarget changes, because ValueAt counts back from the target.
    const float value = ValueAt(now);
    mTarget = target;
    StartFrom(value, now);
}

float Ramp::ValueAt(uint32_t now) const {
    // Signed difference, so a clock that wrapped past 2^32 still compares right.
    const auto remaining = static_cast<int32_t>(mEnd - now);
    if (remaining > 0) {
        // With target 10, signed rate 0.5 and 4 ms remaining, the value is 8.
        return mTarget - static_cast<float>(remaining) * mSignedRate;
    }
    return mTarget;
}

// A frame clock that follows the millisecond timer but never jumps by more than a maximum per
// frame: after a stall it loses the excess and runs on at real speed.
#pragma once

#include <cstdint>

class FrameClock {
public:
    FrameClock() = default;

    // Reads the timer and advances the clock.
    void Update();
    // The same with the timer value given (the clock's logic, apart from the timer).
    void Update(uint32_t raw);
    void SetOffset(uint32_t milliseconds) { mOffset = milliseconds; }
    void SetMaxDelta(uint32_t milliseconds) { mMaxDelta = milliseconds; }

    uint32_t GetTime() const { return mCurrent; }
    uint32_t GetLastDelta() const { return mLastDelta; }
    uint32_t GetLastRaw() const { return mLastRaw; }
    uint32_t GetFrameCount() const { return mFrames; }
    uint32_t GetOffset() const { return mOffset; }

private:
    uint32_t mCurrent = 0;
    uint32_t mLastDelta = 0;
    uint32_t mLastRaw = 0;
    uint32_t mFrames = 0;
    uint32_t mOffset = 0;
    uint32_t mMaxDelta = 2000;
};

extern FrameClock gFrameClock;

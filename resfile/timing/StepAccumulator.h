// Turns elapsed milliseconds into whole fixed-length simulation steps. The view adds the frame's time
// once, then takes steps until none is left; the cap keeps a long stall from running away.
#pragma once

#include <cstdint>

class StepAccumulator {
public:
    StepAccumulator() = default;
    ~StepAccumulator() = default;

    void SetStepLength(uint32_t milliseconds) { mStep = milliseconds; }
    uint32_t GetStepLength() const { return mStep; }
    // n <= 0 removes the cap.
    void SetMaxSteps(int32_t n) { mMaxSteps = n > 0 ? static_cast<uint32_t>(n) : 0; }
    uint32_t GetMaxSteps() const { return mMaxSteps; }

    // The first call after construction or Reset yields exactly one step.
    void AddTime(uint32_t now);
    // 1 when a whole step was taken from the accumulated time. A step length of 0 never yields a
    // step, so the caller's loop always ends.
    int TakeStep();
    // Accumulated time = n steps; the next AddTime starts afresh.
    void Reset(uint32_t n);

    uint32_t GetAccumulated() const { return mAccumulated; }

private:
    uint32_t mAccumulated = 0;
    uint32_t mStep = 100;
    uint32_t mLastTime = 0;
    uint32_t mMaxSteps = 0;
    bool mHasLastTime = false;  // a clock may well read 0 at its first frame
};

// A stopwatch on the performance counter, read in microseconds, milliseconds or seconds. Counts are
// kept in 64 bits, so readings stay right however long the watch runs.
#pragma once

#include <cstdint>

enum StopwatchUnit : uint32_t {
    kStopwatchMicroseconds = 0,
    kStopwatchMilliseconds = 1,
    kStopwatchSeconds = 2,  // also any other value
};

class cQLStopwatch {
public:
    explicit cQLStopwatch(uint32_t unit = kStopwatchMilliseconds);

    // Starts when not running.
    void Start();
    // Adds the running period to the accumulated time when running.
    void Stop();
    void Reset();
    // The accumulated time, plus the running period; rounded to the nearest unit. Microsecond readings
    // are corrected by the measured cost of a start and stop (never below 0).
    uint64_t GetElapsed() const;
    // Waits until a fresh watch of this unit reads at least `duration`; returns that reading.
    uint64_t SleepFor(uint64_t duration) const;
    bool IsRunning() const { return mRunning; }

    static uint64_t GetPerformanceCount();
    static uint64_t GetPerformanceFrequency();
    // The measured overhead of a start/stop pair in microseconds.
    static uint64_t GetCalibration();

private:
    uint32_t mUnit;
    bool mRunning = false;
    uint64_t mStartCount = 0;
    uint64_t mAccumulated = 0;
    uint64_t mFrequency;
};

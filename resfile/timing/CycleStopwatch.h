// A profiling stopwatch on the processor's cycle counter, for use around hot code: every operation is
// a counter read and a few additions.
#pragma once

#include <cstdint>

// Cycles per second, measured once per process by the first stopwatch; 0 until then.
extern double gCpuCyclesPerSecond;

class CycleStopwatch {
public:
    CycleStopwatch();
    ~CycleStopwatch() = default;

    void Start();
    void Pause();
    void Resume();
    void Stop();
    // The last result (low 32 bits of the cycles counted).
    uint32_t GetCycles() const { return mLast; }
    double GetMicroseconds() const;
    bool IsRunning() const { return mRunning; }

    static uint64_t ReadCycleCounter();

private:
    uint32_t mLast = 0;
    uint64_t mStart = 0;
    uint64_t mAccumulated = 0;
    bool mRunning = false;
    bool mPaused = false;
};

// The process-wide stopwatch that splits every frame into laps. The code on the road of a frame
// records stamps; once per frame the graphic system closes the period, which turns the stamps into
// lap times in microseconds for the game's timing meter.
#pragma once

#include <cstdint>

class LapStopwatch {
public:
    // Room for the stamps of one period, the closing one included.
    static constexpr uint32_t kMaxStamps = 25;

    LapStopwatch();

    // Stores the current count as the next stamp; returns the new stamp count. One counter read and
    // one store: no lock, no allocation. Beyond the room of a period the last stamp is overwritten.
    uint32_t RecordLap();
    // Closes the period: a stamp is recorded, the stamps become lap times (the first measured from the
    // previous close, 0 after start-up; the last is the time spent closing) and the next period begins.
    // Returns the lap count, the period's stamp count + 1.
    uint32_t ComputeLapTimes();
    // Microseconds between two counts.
    static double LapElapsedMicroseconds(uint64_t later, uint64_t earlier);

    uint32_t GetStampCount() const { return mStampCount; }
    uint32_t GetLapCount() const { return mLapCount; }
    const double* GetLapTimes() const { return mLapTimes; }

private:
    static uint64_t ReadCount();

    uint64_t mStamps[kMaxStamps] = {};
    uint64_t mPeriodStart = 0;
    bool mStarted = false;
    uint32_t mStampCount = 0;
    double mLapTimes[kMaxStamps + 1] = {};
    uint32_t mLapCount = 0;
};

extern LapStopwatch gLapStopwatch;

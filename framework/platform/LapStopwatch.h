// The process-wide stopwatch that splits every frame into laps. The code on the road of a frame
// records stamps; once per frame the graphic system closes the period.
#pragma once

#include <cstdint>

class LapStopwatch {
public:
    // Records a stamp at a point of interest of the current frame.
    void RecordLap();
    uint32_t GetStampCount() const { return mStampCount; }

private:
    static constexpr int kMaxStamps = 25;
    uint64_t mStamps[kMaxStamps] = {};
    uint32_t mStampCount = 0;
};

extern LapStopwatch gLapStopwatch;

#include "framework/platform/LapStopwatch.h"

#include "host/Time.h"

LapStopwatch gLapStopwatch;

void LapStopwatch::RecordLap() {
    if (mStampCount >= kMaxStamps)
        return;
    int64_t count = 0;
    QueryPerformanceCounter(&count);
    mStamps[mStampCount++] = static_cast<uint64_t>(count);
}

#include "framework/platform/LapStopwatch.h"

#include "host/Time.h"

namespace {

// Counts per second of the stamps. The stamps come from the performance counter rather than the
// processor's time-stamp counter: its rate is known without measuring, and under the headless back
// end it runs from the manual clock, so lap times are the same every run.
double gCountRate = 0.0;

double CountRate() {
    if (gCountRate < 1.0) {
        int64_t frequency = 0;
        QueryPerformanceFrequency(&frequency);
        gCountRate = static_cast<double>(frequency);
    }
    return gCountRate;
}

}  // namespace

LapStopwatch gLapStopwatch;

LapStopwatch::LapStopwatch() {
    CountRate();
}

uint64_t LapStopwatch::ReadCount() {
    int64_t count = 0;
    QueryPerformanceCounter(&count);
    return static_cast<uint64_t>(count);
}

uint32_t LapStopwatch::RecordLap() {
    const uint32_t slot = mStampCount < kMaxStamps ? mStampCount++ : kMaxStamps - 1;
    mStamps[slot] = ReadCount();
    return mStampCount;
}

double LapStopwatch::LapElapsedMicroseconds(uint64_t later, uint64_t earlier) {
    const auto difference = static_cast<int64_t>(later - earlier);
    return static_cast<double>(difference) / CountRate() * 1000000.0;
}

uint32_t LapStopwatch::ComputeLapTimes() {
    RecordLap();
    mLapCount = 0;
    // A count of 0 is a real reading on the headless clock, so a flag tells whether a period began.
    mLapTimes[mLapCount++] = mStarted ? LapElapsedMicroseconds(mStamps[0], mPeriodStart) : 0.0;
    for (uint32_t i = 1; i < mStampCount; ++i)
        mLapTimes[mLapCount++] = LapElapsedMicroseconds(mStamps[i], mStamps[i - 1]);
    mPeriodStart = ReadCount();
    mStarted = true;
    mLapTimes[mLapCount++] = LapElapsedMicroseconds(mPeriodStart, mStamps[mStampCount - 1]);
    mStampCount = 0;
    return mLapCount;
}

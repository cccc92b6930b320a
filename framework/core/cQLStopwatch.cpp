#include "framework/core/cQLStopwatch.h"

#include "host/Time.h"

namespace {

uint64_t gCalibration = 0;

// ticks * factor / frequency rounded to the nearest integer. Whole seconds and the remainder are
// scaled apart so that no intermediate value overflows 64 bits.
uint64_t Scale(uint64_t ticks, uint64_t factor, uint64_t frequency) {
    return ticks / frequency * factor + (ticks % frequency * factor + frequency / 2) / frequency;
}

// The cost of measuring: the mean of two start/stop readings after a warm-up, taken while the program
// starts and before any framework code runs.
struct Calibration {
    Calibration() {
        cQLStopwatch watch(kStopwatchMicroseconds);
        watch.Start();
        watch.Stop();
        (void)watch.GetElapsed();
        uint64_t sum = 0;
        for (int i = 0; i < 2; ++i) {
            watch.Reset();
            watch.Start();
            watch.Stop();
            sum += watch.GetElapsed();
        }
        gCalibration = sum / 2;
    }
} gCalibrate;

}  // namespace

cQLStopwatch::cQLStopwatch(uint32_t unit) : mUnit(unit), mFrequency(GetPerformanceFrequency()) {}

void cQLStopwatch::Start() {
    if (!mRunning) {
        mStartCount = GetPerformanceCount();
        mRunning = true;
    }
}

void cQLStopwatch::Stop() {
    if (mRunning) {
        mAccumulated += GetPerformanceCount() - mStartCount;
        mRunning = false;
    }
}

void cQLStopwatch::Reset() {
    mAccumulated = 0;
    mStartCount = 0;
    mRunning = false;
}

uint64_t cQLStopwatch::GetElapsed() const {
    const uint64_t ticks = mAccumulated + (mRunning ? GetPerformanceCount() - mStartCount : 0);
    if (mFrequency == 0)
        return 0;
    switch (mUnit) {
        case kStopwatchMicroseconds: {
            const uint64_t value = Scale(ticks, 1000000, mFrequency);
            return value > gCalibration ? value - gCalibration : 0;
        }
        case kStopwatchMilliseconds:
            return Scale(ticks, 1000, mFrequency);
        default:
            return Scale(ticks, 1, mFrequency);
    }
}

uint64_t cQLStopwatch::SleepFor(uint64_t duration) const {
    cQLStopwatch watch(mUnit);
    watch.Start();
    for (uint64_t reading = watch.GetElapsed();; reading = watch.GetElapsed()) {
        if (reading >= duration)
            return reading;
        // Sleeps the rest in whole milliseconds rather than turning with 0 ms sleeps: the headless
        // clock only moves when someone sleeps for a time, and a real clock loses at most a millisecond.
        const uint64_t rest = duration - reading;
        const uint64_t restMs = mUnit == kStopwatchMicroseconds   ? (rest + 999) / 1000
                                : mUnit == kStopwatchMilliseconds ? rest
                                                                  : rest * 1000;
        Sleep(static_cast<DWORD>(restMs > 0xFFFFFFFEu ? 0xFFFFFFFEu : restMs));
    }
}

uint64_t cQLStopwatch::GetPerformanceCount() {
    int64_t count = 0;
    QueryPerformanceCounter(&count);
    return static_cast<uint64_t>(count);
}

uint64_t cQLStopwatch::GetPerformanceFrequency() {
    int64_t frequency = 0;
    QueryPerformanceFrequency(&frequency);
    return static_cast<uint64_t>(frequency);
}

uint64_t cQLStopwatch::GetCalibration() {
    return gCalibration;
}

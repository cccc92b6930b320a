#include "resfile/timing/CycleStopwatch.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

double gCpuCyclesPerSecond = 0.0;

namespace {

// Counts the cycles of a short busy wait against the real clock. The host's performance counter is
// no use here: the headless back end stands it still between frames.
void Calibrate() {
    using Clock = std::chrono::steady_clock;
    const auto window = std::chrono::milliseconds(50);
    const Clock::time_point begin = Clock::now();
    const uint64_t t0 = CycleStopwatch::ReadCycleCounter();
    Clock::time_point now = begin;
    while (now - begin < window) {
        now = Clock::now();
    }
    const uint64_t t1 = CycleStopwatch::ReadCycleCounter();
    const double seconds = std::chrono::duration<double>(now - begin).count();
    gCpuCyclesPerSecond = static_cast<double>(t1 - t0) / seconds;
}

}  // namespace

uint64_t CycleStopwatch::ReadCycleCounter() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    // Elsewhere nanoseconds stand in for cycles; the calibration then finds 1e9 per second.
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

CycleStopwatch::CycleStopwatch() {
    if (gCpuCyclesPerSecond < 1.0) {
        Calibrate();
    }
}

void CycleStopwatch::Start() {
    mAccumulated = 0;
    mRunning = true;
    mStart = ReadCycleCounter();
}

void CycleStopwatch::Pause() {
    mAccumulated += ReadCycleCounter() - mStart;
    mPaused = true;
}

void CycleStopwatch::Resume() {
    if (mRunning) {
        mPaused = false;
        mStart = ReadCycleCounter();
    } else {
        Start();
    }
}

void CycleStopwatch::Stop() {
    uint64_t result = mLast;
    if (mPaused) {
        result = mAccumulated;
    } else if (mRunning) {
        result = mAccumulated + ReadCycleCounter() - mStart;
    }
    mLast = static_cast<uint32_t>(result);
    mRunning = false;
    mPaused = false;
}

double CycleStopwatch::GetMicroseconds() const {
    return gCpuCyclesPerSecond > 0.0 ? mLast / gCpuCyclesPerSecond * 1000000.0 : 0.0;
}

// The headless back end's clock: it moves only when the program passes through its main loop idle,
// waits, sleeps, or when a test advances it. Time is kept in whole ticks of 1/720720 ms so that
// steps such as 1000/60 ms add up exactly (720720 is divisible by every frame rate up to 16 and by
// 24, 30, 60, 120...).
#pragma once

#include <atomic>
#include <cstdint>

#include "host/Win32Types.h"

namespace host::detail {

class ManualClock {
public:
    static constexpr int64_t kTicksPerMs = 720720;

    static ManualClock& Instance();

    void Reset(double stepMs);
    void SetStep(double stepMs);
    // One idle pass of the main loop.
    void Step();
    // Negative amounts are ignored: the clock never runs backwards.
    void Advance(double milliseconds);

    // Safe from any thread.
    double Ms() const;
    DWORD WholeMs() const;
    int64_t Microseconds() const;

private:
    static int64_t ToTicks(double milliseconds);

    std::atomic<int64_t> ticks_{0};
    std::atomic<int64_t> stepTicks_{ToTicks(1000.0 / 60.0)};
};

}  // namespace host::detail

#include "host/src/headless/ManualClock.h"

#include <cmath>

#include "host/src/sound/SoundMixer.h"
#include "host/src/threads/TimerThread.h"

namespace host::detail {

ManualClock& ManualClock::Instance() {
    static ManualClock clock;
    return clock;
}

int64_t ManualClock::ToTicks(double milliseconds) {
    if (!(milliseconds > 0.0)) {
        return 0;
    }
    return std::llround(milliseconds * static_cast<double>(kTicksPerMs));
}

void ManualClock::Reset(double stepMs) {
    ticks_ = 0;
    SetStep(stepMs);
}

void ManualClock::SetStep(double stepMs) {
    stepTicks_ = ToTicks(stepMs);
}

void ManualClock::Step() {
    ticks_ += stepTicks_.load();
    // The mix up to the new time is rendered before the timers read the play cursors.
    SoundMixer::Instance().CatchUp();
    ManualClockMoved();
}

void ManualClock::Advance(double milliseconds) {
    const int64_t ticks = ToTicks(milliseconds);
    if (ticks == 0) {
        return;
    }
    ticks_ += ticks;
    SoundMixer::Instance().CatchUp();
    // The timers run from this clock: their due callbacks run before the advance returns.
    ManualClockMoved();
}

double ManualClock::Ms() const {
    return static_cast<double>(ticks_.load()) / static_cast<double>(kTicksPerMs);
}

DWORD ManualClock::WholeMs() const {
    // Wraps after 49.7 days, as timeGetTime does.
    return static_cast<DWORD>(ticks_.load() / kTicksPerMs);
}

int64_t ManualClock::Microseconds() const {
    const int64_t ticks = ticks_.load();
    return ticks / kTicksPerMs * 1000 + ticks % kTicksPerMs * 1000 / kTicksPerMs;
}

}  // namespace host::detail

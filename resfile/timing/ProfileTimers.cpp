#include "resfile/timing/ProfileTimers.h"

#include <vector>

namespace {

std::vector<ProfileTimer>& Timers() {
    static std::vector<ProfileTimer> timers;
    return timers;
}

}  // namespace

void RegisterProfileTimer(const char* name, CycleStopwatch* stopwatch) {
    Timers().push_back({name, stopwatch});
}

size_t GetProfileTimerCount() {
    return Timers().size();
}

const ProfileTimer& GetProfileTimer(size_t index) {
    return Timers().at(index);
}

void ClearProfileTimers() {
    Timers().clear();
}

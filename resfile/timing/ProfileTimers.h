// The process-wide list of named profiling stopwatches, gathered from wherever they are registered so
// their last readings can be shown together.
// Stand-in: the list only; its display texts, the display toggle and the dump to "timerOut.txt" come
// with the main view's profiling display.
#pragma once

#include <cstddef>

class CycleStopwatch;

struct ProfileTimer {
    // Held, not copied: the caller's text lives as long as the entry.
    const char* name = nullptr;
    CycleStopwatch* stopwatch = nullptr;
};

void RegisterProfileTimer(const char* name, CycleStopwatch* stopwatch);
size_t GetProfileTimerCount();
const ProfileTimer& GetProfileTimer(size_t index);
void ClearProfileTimers();

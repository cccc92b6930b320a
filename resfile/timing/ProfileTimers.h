// The process-wide list of named profiling stopwatches, gathered from wherever they are registered so
// their last readings can be shown together (the main view's 'T') and written to "timerOut.txt".
#pragma once

#include <cstddef>
#include <string>

class CycleStopwatch;

struct ProfileTimer {
    // Held, not copied: the caller's text lives as long as the entry.
    const char* name = nullptr;
    CycleStopwatch* stopwatch = nullptr;
    // What the display shows: "***" until the first update.
    std::string text;
};

// The file DumpProfileTimers writes, in the working folder.
inline constexpr const char* kProfileDumpFile = "timerOut.txt";

void RegisterProfileTimer(const char* name, CycleStopwatch* stopwatch);
size_t GetProfileTimerCount();
const ProfileTimer& GetProfileTimer(size_t index);
void ClearProfileTimers();
// Drops the entries of a stopwatch that is going away.
void UnregisterProfileTimer(const CycleStopwatch* stopwatch);
bool IsProfileTimerRegistered(const CycleStopwatch* stopwatch);

// Every entry's text: "(Still Timing)" while its stopwatch runs, else "NAME: 1.23 ms".
void UpdateProfileTimerTexts();
// Flips whether the texts are shown; the new value.
bool ToggleProfileDisplay();
bool IsProfileDisplayOn();
// One line per entry, "NAME<tab>MICROSECONDS", then a line of dashes: the first dump of the run replaces
// the file, later ones append. False when the file cannot be written.
bool DumpProfileTimers();

/*
 * Keeps one list of stopwatch pointers with their names and turns the readings into text for the
 * display and the dump file. The list does not own the stopwatches, so one must be unregistered
 * before it is destroyed. The display texts are stored in the entries and change only on an
 * update, while the dump reads the stopwatches afresh. Nothing here takes a lock.
 */
#include "resfile/timing/ProfileTimers.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/Files.h"
#include "resfile/timing/CycleStopwatch.h"

namespace {

// A function-local static is built on the first call, so a stopwatch that registers itself during
// static initialisation still finds a constructed list.
std::vector<ProfileTimer>& Timers() {
    static std::vector<ProfileTimer> timers;
    return timers;
}

bool gDisplayOn = false;
bool gDumped = false;

constexpr const char* kFirstText = "***";
constexpr const char* kRunningText = "(Still Timing)";
constexpr const char* kDumpRule = "----------------------------------------------------------\n";

}  // namespace

void RegisterProfileTimer(const char* name, CycleStopwatch* stopwatch) {
    Timers().push_back({name, stopwatch, kFirstText});
}

size_t GetProfileTimerCount() {
    return Timers().size();
}

// An index past the end throws std::out_of_range. The reference holds only until the list is next
// changed.
const ProfileTimer& GetProfileTimer(size_t index) {
    return Timers().at(index);
}

void ClearProfileTimers() {
    Timers().clear();
}

void UnregisterProfileTimer(const CycleStopwatch* stopwatch) {
    std::erase_if(Timers(), [stopwatch](const ProfileTimer& timer) { return timer.stopwatch == stopwatch; });
}

bool IsProfileTimerRegistered(const CycleStopwatch* stopwatch) {
    for (const ProfileTimer& timer : Timers()) {
        if (timer.stopwatch == stopwatch)
            return true;
    }
    return false;
}

void UpdateProfileTimerTexts() {
    char line[256];
    for (ProfileTimer& timer : Timers()) {
        if (timer.stopwatch == nullptr)
            continue;
        // Pause leaves the running flag set, so a started stopwatch that is paused shows this text
        // too.
        if (timer.stopwatch->IsRunning()) {
            timer.text = kRunningText;
            continue;
        }
        // Microseconds times 0.001 are milliseconds: a reading of 1230 gives "1.23 ms".
        const int length = std::snprintf(line, sizeof line, "%s: %4.2f ms", timer.name != nullptr ? timer.name : "",
                                         timer.stopwatch->GetMicroseconds() * 0.001);
        // snprintf returns the length the whole line would have had, so a cut line is limited to
        // the 255 characters really in the buffer.
        if (length > 0)
            timer.text.assign(
                line, static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1);
    }
}

bool ToggleProfileDisplay() {
    gDisplayOn = !gDisplayOn;
    return gDisplayOn;
}

bool IsProfileDisplayOn() {
    return gDisplayOn;
}

bool DumpProfileTimers() {
    // The first dump of a run starts the file anew; later ones are added at its end.
    HANDLE file = CreateFileA(kProfileDumpFile, GENERIC_WRITE, 0, nullptr, gDumped ? OPEN_ALWAYS : CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Set only once the file is open, so after a failed first attempt the next one still starts
    // the file anew.
    gDumped = true;
    std::string text;
    for (const ProfileTimer& timer : Timers()) {
        char line[512];
        const int length = std::snprintf(line, sizeof line, "%s\t%lf\n", timer.name != nullptr ? timer.name : "",
                                         timer.stopwatch != nullptr ? timer.stopwatch->GetMicroseconds() : 0.0);
        if (length > 0)
            text.append(line,
                        static_cast<size_t>(length) < sizeof line ? static_cast<size_t>(length) : sizeof line - 1);
    }
    text += kDumpRule;
    DWORD written = 0;
    // OPEN_ALWAYS leaves the position at the start of an existing file; without this move a later
    // dump would overwrite the earlier one.
    const bool ok = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
                    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    // CloseHandle comes first so that the handle is closed even when the write failed.
    return CloseHandle(file) && ok;
}

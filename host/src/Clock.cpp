/*
 * Answers the Win32 clock and sleep calls from the active back end, so they follow whichever clock
 * it keeps.
 */
#include "host/Time.h"

#include "host/src/BackendImpl.h"

DWORD timeGetTime() {
    // Wraps after 49.7 days, as on Windows.
    return static_cast<DWORD>(static_cast<uint64_t>(host::detail::ActiveBackend().NowMs()));
}

DWORD GetTickCount() {
    return timeGetTime();
}

BOOL QueryPerformanceCounter(int64_t* count) {
    if (count == nullptr) {
        return FALSE;
    }
    *count = host::detail::ActiveBackend().NowMicroseconds();
    return TRUE;
}

// The counter is in microseconds, so a difference of 2500 counts divided by this is 2.5 ms.
BOOL QueryPerformanceFrequency(int64_t* frequency) {
    if (frequency == nullptr) {
        return FALSE;
    }
    *frequency = 1000000;
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    host::detail::ActiveBackend().Sleep(milliseconds);
}

// Clocks. Under the headless back end every clock runs from the manual clock (host/Headless.h),
// which advances by a fixed step on every idle pass of the message loop.
#pragma once

#include "host/Win32Types.h"

// Milliseconds since the host started.
DWORD timeGetTime();
// The same clock: Windows counts both from its start.
DWORD GetTickCount();
// A 64-bit counter and its ticks per second.
BOOL QueryPerformanceCounter(int64_t* count);
BOOL QueryPerformanceFrequency(int64_t* frequency);
// Headless: advances the manual clock instead of sleeping.
void Sleep(DWORD milliseconds);

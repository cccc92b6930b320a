// Multimedia timers: periodic and one-shot callbacks, all of them on one timer thread of the host.
//
// A callback may kill its own timer or set a new one. Killing a timer whose callback is running on
// the timer thread waits until that callback has returned, unless the kill comes from the callback
// itself; after timeKillEvent returns, the callback is not running and will not run again.
//
// Under the headless back end the timers run from the manual clock: every advance of the clock wakes
// the timer thread and waits until the callbacks due by the new time have run there, in order of due
// time, so that a test that advances the clock sees the same callbacks every run. Under SDL they run
// from the real clock. In both cases the callbacks run on the timer thread.
#pragma once

#include "host/Win32Types.h"

using MMRESULT = UINT;
using DWORD_PTR = uintptr_t;
// (timer id, message (0), user value, 0, 0)
using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// Returns the timer's id (never 0, never reused within the run), or 0 when the arguments are refused
// (no callback, or a delay of 0). The resolution is accepted and not used.
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
// TIMERR_NOERROR, or MMSYSERR_INVALPARAM for an id that names no timer (also a one-shot timer that
// has fired and whose callback has returned).
MMRESULT timeKillEvent(UINT timerId);

// The timer resolution asked for, in milliseconds. The timers here keep their own precision, so both
// only check the value: TIMERR_NOERROR, or TIMERR_NOCANDO for 0.
constexpr MMRESULT TIMERR_NOCANDO = 97;
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

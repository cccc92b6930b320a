// The message loop of a thread other than the main one, and timers of a thread's loop.
//
// Every thread has a queue of its own: the main thread's takes the window system's input; another
// thread gets one when it first reads messages, sets a timer or makes a window, and keeps it until it
// ends. Messages for a window go to the queue of the thread that made it; PeekMessageA on such a
// thread reads its own queue, handling first what other threads sent to its windows, as on Windows.
// SendMessageA to a window another thread made (not the main one) waits in that thread's queue until
// the thread handles it, and the caller waits for the answer; the main thread meanwhile does the window
// work other threads asked of it (host/ThreadWindows.h), so the two never wait for each other. It
// answers 0 when that thread has ended. PostQuitMessage on a thread with a queue of its own ends its
// own loop; from a thread without one (the timer thread, workers) it ends the main loop, and a message
// posted without a window goes to the main thread from any thread, unlike Windows: the game's other
// threads send their news to the main loop that way.
#pragma once

#include "host/Messages.h"

using UINT_PTR = uintptr_t;
// (window or null, WM_TIMER, timer id, timeGetTime())
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Waits until a message is there and takes it (messages sent from other threads are handled
// meanwhile); FALSE for WM_QUIT. The wait is a real one: only another thread, or the timer thread,
// ends it. DispatchMessageA of a WM_TIMER that carries a timer routine in lParam calls the routine.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);

// WM_TIMER (wParam the id, lParam the routine) is posted every `elapse` ms to the queue of the
// window's thread, or without a window of the calling thread, and only once until it is taken.
// Without a window the id is chosen here (the one given is ignored), as on Windows. They run from the
// multimedia timers: headless, from the manual clock. 0 on failure. A thread's timers stop when it ends.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
// FALSE when no such timer runs. A WM_TIMER already queued stays.
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Threads and synchronisation: the Win32 critical sections, events, semaphores, mutexes, waits and
// threads the game's code uses, over the C++ threads of the platform. Events, semaphores, mutexes and
// threads are kernel objects behind a HANDLE and are closed by CloseHandle (host/Handles.h).
//
// Waits on these objects are real waits under both back ends: only another real thread can end them,
// so their time-outs are measured in real time, not on the headless manual clock.
#pragma once

#include <cstddef>

#include "host/Handles.h"
#include "host/Messages.h"

struct SECURITY_ATTRIBUTES;

// WaitForSingleObject and WaitForMultipleObjects results (WAIT_OBJECT_0, WAIT_TIMEOUT and INFINITE come
// from host/Messages.h).
constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// A recursive lock: the owning thread may enter again and must leave as often. The structure only
// points at the lock, so copying it out (as the framework's critical section allows) copies a reference.
struct CRITICAL_SECTION {
    void* lock;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
// Enters only when no other thread holds the section.
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);

// Events. A manual-reset event stays signalled until ResetEvent; an automatic-reset one releases one
// waiting thread and resets itself. Names are accepted and not shared between calls.
HANDLE CreateEventA(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, BOOL initialState, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Releases only the threads waiting at this moment (one of them for an automatic-reset event) and
// leaves the event unsignalled: a pulse with no waiter is lost.
BOOL PulseEvent(HANDLE event);

// Semaphores. A named semaphore is shared by every CreateSemaphoreA of the same name while one of its
// handles is open; the later calls set ERROR_ALREADY_EXISTS.
HANDLE CreateSemaphoreA(SECURITY_ATTRIBUTES* attributes, LONG initialCount, LONG maximumCount, const char* name);
// FALSE (ERROR_TOO_MANY_POSTS) when the count would pass the maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);
constexpr DWORD ERROR_TOO_MANY_POSTS = 298;
constexpr DWORD ERROR_NOT_OWNER = 288;

// Mutexes: owned recursively by the thread that waited for them. A named mutex is shared as named
// semaphores are.
HANDLE CreateMutexA(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, const char* name);
// FALSE (ERROR_NOT_OWNER) when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE mutex);

// WAIT_OBJECT_0 (+ index for the first signalled handle when not waiting for all), WAIT_TIMEOUT, or
// WAIT_FAILED for a handle that cannot be waited on. A thread can be waited on: it is signalled when it
// has ended.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Threads.
using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);
constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STILL_ACTIVE = 259;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// Starts `start(parameter)` on a new thread (the stack size is the platform's). With CREATE_SUSPENDED
// the thread waits for ResumeThread before it runs.
HANDLE CreateThread(SECURITY_ATTRIBUTES* attributes, size_t stackSize, LPTHREAD_START_ROUTINE start, void* parameter,
                    DWORD creationFlags, DWORD* threadId);
// Ends the calling thread with the exit code. The thread's stack is unwound (destructors run).
[[noreturn]] void ExitThread(DWORD exitCode);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
DWORD GetCurrentThreadId();
// A pseudo handle that names the calling thread in the calls below.
HANDLE GetCurrentThread();

// A priority becomes the thread's nice value, which the scheduler weighs: idle 19, lowest 10, below
// normal 5, normal 0, above normal -5, highest -10, time-critical -20. Lowering always works; raising
// (above normal, or back up after lowering) only where the process may (root, or a raised nice limit),
// and a refusal fails with ERROR_ACCESS_DENIED and keeps the priority as it was. A priority set before
// the thread runs takes effect when it starts. GetThreadPriority reports the last priority applied.
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// Suspension is cooperative, since Linux cannot stop a thread from outside: a suspended thread stops
// when it starts (CREATE_SUSPENDED), when it enters a wait of this header, or at once when it suspends
// itself. Both return the previous suspend count, or (DWORD)-1 on failure.
DWORD SuspendThread(HANDLE thread);
DWORD ResumeThread(HANDLE thread);

/*
 * Runs a runnable or a plain function on one system thread and steers it through the stored
 * handle. Starting stores the handle, the id and the running flag; Exit, called on that thread,
 * clears them before it ends the thread. Priorities cross the interface as levels, which one table
 * translates both ways.
 */
#include "framework/core/cQLThread.h"

#include "host/Time.h"

namespace {

// Indexed by ThreadPriorityLevel, so the order must match that enum: level 1 is
// THREAD_PRIORITY_LOWEST.
constexpr int kPriorities[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL,
                               THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                               THREAD_PRIORITY_TIME_CRITICAL};

DWORD RunRunnable(void* runnable) {
    return static_cast<IJXRunnable*>(runnable)->Run(0);
}

uint32_t SetPriorityOf(HANDLE thread, uint32_t level) {
    if (level >= sizeof(kPriorities) / sizeof(kPriorities[0]))
        return kThreadPriorityRefused;
    return SetThreadPriority(thread, kPriorities[level]) ? kThreadPrioritySet : kThreadPriorityRefused;
}

}  // namespace

HANDLE cQLThread::Start(IJXRunnable* runnable) {
    return StartFunction(RunRunnable, runnable);
}

HANDLE cQLThread::StartFunction(LPTHREAD_START_ROUTINE function, void* argument) {
    if (mRunning)
        return nullptr;
    // The thread waits until its handle and id are stored: it may ask for them (Join, Exit) at once.
    DWORD id = 0;
    HANDLE handle = CreateThread(nullptr, 0, function, argument, CREATE_SUSPENDED, &id);
    if (handle == nullptr)
        return nullptr;
    mHandle = handle;
    mThreadId = id;
    mRunning = true;
    ResumeThread(handle);
    return handle;
}

void cQLThread::Exit(uint32_t exitCode) {
    // ExitThread ends whichever thread calls it, so a call from another thread must stop here.
    if (!mRunning || ::GetCurrentThreadId() != mThreadId)
        return;
    // The state is cleared first because ExitThread does not return. The handle is not closed, so
    // the one Start returned stays usable.
    mExitCode = exitCode;
    mHandle = nullptr;
    mThreadId = 0;
    mRunning = false;
    ExitThread(exitCode);
}

uint32_t cQLThread::Suspend() {
    return SuspendThread(mHandle);
}

uint32_t cQLThread::Resume() {
    return ResumeThread(mHandle);
}

void cQLThread::Yield() {
    YieldTimeSlice();
}

bool cQLThread::Join() {
    // A thread waiting for its own end would never wake.
    if (::GetCurrentThreadId() == mThreadId)
        return false;
    return WaitForSingleObject(mHandle, INFINITE) != WAIT_FAILED;
}

uint32_t cQLThread::GetPriority() {
    const int priority = GetThreadPriority(mHandle);
    for (uint32_t level = 0; level < sizeof(kPriorities) / sizeof(kPriorities[0]); ++level) {
        if (kPriorities[level] == priority)
            return level;
    }
    // The error value of GetThreadPriority is not in the table either, so a failed query also
    // reads as normal.
    return kThreadPriorityNormal;
}

uint32_t cQLThread::SetPriority(uint32_t level) {
    return SetPriorityOf(mHandle, level);
}

void cQLThread::SuspendCurrent() {
    SuspendThread(GetCurrentThread());
}

uint32_t cQLThread::SetCurrentPriority(uint32_t level) {
    return SetPriorityOf(GetCurrentThread(), level);
}

uint32_t cQLThread::GetCurrentThreadId(uint32_t* out) {
    *out = ::GetCurrentThreadId();
    return *out;
}

void YieldTimeSlice() {
    Sleep(0);
}

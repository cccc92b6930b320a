// A thread object: starts a runnable or a function on a thread of its own.
#pragma once

#include <cstdint>

#include "host/Threads.h"

// What a thread runs: its first operation is called with 0 and its result ends the thread.
class IJXRunnable {
public:
    virtual uint32_t Run(uint32_t argument) = 0;
    virtual ~IJXRunnable() = default;
};

enum ThreadPriorityLevel : uint32_t {
    kThreadPriorityIdle = 0,
    kThreadPriorityLowest = 1,
    kThreadPriorityBelowNormal = 2,
    kThreadPriorityNormal = 3,
    kThreadPriorityAboveNormal = 4,
    kThreadPriorityHighest = 5,
    kThreadPriorityTimeCritical = 6,
};

// What SetPriority and SetCurrentPriority answer. They answer as an error code does, 0 for success:
// odd beside the other operations' true for success, but it is these operations' convention, kept.
enum ThreadPriorityResult : uint32_t {
    kThreadPrioritySet = 0,
    kThreadPriorityRefused = 1,
};

class IJXThread {
public:
    virtual uint32_t Release() = 0;
    virtual HANDLE Start(IJXRunnable* runnable) = 0;
    virtual HANDLE StartFunction(LPTHREAD_START_ROUTINE function, void* argument) = 0;
    virtual void Exit(uint32_t exitCode) = 0;
    virtual uint32_t Suspend() = 0;
    virtual uint32_t Resume() = 0;
    virtual void Yield() = 0;
    virtual bool Join() = 0;
    virtual uint32_t GetPriority() = 0;
    virtual uint32_t SetPriority(uint32_t level) = 0;
    virtual bool IsRunning() const = 0;
    virtual ~IJXThread() = default;
};

class cQLThread : public IJXThread {
public:
    cQLThread() = default;
    cQLThread(const cQLThread&) = delete;
    cQLThread& operator=(const cQLThread&) = delete;

    uint32_t Release() override {
        delete this;
        return 0;
    }
    // Null when running already or when the thread cannot be started.
    HANDLE Start(IJXRunnable* runnable) override;
    HANDLE StartFunction(LPTHREAD_START_ROUTINE function, void* argument) override;
    // Acts only on the object's own thread, which it ends with the code.
    void Exit(uint32_t exitCode) override;
    uint32_t Suspend() override;
    uint32_t Resume() override;
    void Yield() override;
    // From another thread: waits for the thread to end. From the thread itself: false at once.
    bool Join() override;
    // A level of ThreadPriorityLevel; a priority outside the table reads as normal.
    uint32_t GetPriority() override;
    // kThreadPrioritySet, or kThreadPriorityRefused for a level outside the table or when the system
    // refuses.
    uint32_t SetPriority(uint32_t level) override;
    bool IsRunning() const override { return mRunning; }
    bool GetExitCode(uint32_t* out) const {
        *out = mExitCode;
        return IsRunning();
    }
    bool GetThreadId(uint32_t* out) const {
        *out = mThreadId;
        return IsRunning();
    }
    bool GetHandle(HANDLE* out) const {
        *out = mHandle;
        return IsRunning();
    }

    static void SuspendCurrent();
    // The same for the calling thread.
    static uint32_t SetCurrentPriority(uint32_t level);
    static uint32_t GetCurrentThreadId(uint32_t* out);

private:
    uint32_t mExitCode = 0;
    HANDLE mHandle = nullptr;
    uint32_t mThreadId = 0;
    bool mRunning = false;
};

// Gives up the rest of the caller's time slice.
void YieldTimeSlice();

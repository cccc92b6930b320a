// Threads as kernel objects: a handle that is signalled when the thread has ended, an exit code, a
// priority and a cooperative suspend count.
//
// Priorities are applied as the thread's nice value (Linux keeps one per thread): below normal always
// works; above normal, or back up after lowering, only where the process may raise priorities (root,
// or a raised nice limit). What the system refuses is refused here, and the recorded priority stays.
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "host/Threads.h"
#include "host/src/ThreadQueues.h"
#include "host/src/threads/WaitableObjects.h"

namespace {

using host::detail::WaitableCore;
using host::detail::WaitableObject;

class ThreadCore final : public WaitableCore {
public:
    bool IsSignalledFor(std::thread::id) const override { return ended; }

    DWORD id = 0;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
    DWORD suspendCount = 0;
    // The system's id of the thread once it runs; 0 before.
    pid_t kernelId = 0;
};

pid_t CallingKernelThread() {
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The nice value standing for a priority: normal is 0, idle the lowest the system has, time-critical
// the highest.
int NiceOf(int priority) {
    switch (priority) {
        case THREAD_PRIORITY_IDLE:
            return 19;
        case THREAD_PRIORITY_LOWEST:
            return 10;
        case THREAD_PRIORITY_BELOW_NORMAL:
            return 5;
        case THREAD_PRIORITY_ABOVE_NORMAL:
            return -5;
        case THREAD_PRIORITY_HIGHEST:
            return -10;
        case THREAD_PRIORITY_TIME_CRITICAL:
            return -20;
        default:
            return 0;
    }
}

bool ApplyNice(pid_t kernelId, int priority) {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(kernelId), NiceOf(priority)) == 0;
}

// Thrown by ExitThread and caught where the thread began, so that the thread's stack is unwound.
struct ThreadExit {
    DWORD code;
};

std::atomic<DWORD> gNextThreadId{1};

// The calling thread's record: the one CreateThread made, or one made on first use for any other
// thread (the main thread, the timer thread) so that its priority and suspension can be kept.
thread_local std::shared_ptr<ThreadCore> tCurrent;

const std::shared_ptr<ThreadCore>& CurrentCore() {
    if (tCurrent == nullptr) {
        auto core = std::make_shared<ThreadCore>();
        core->id = gNextThreadId++;
        core->kernelId = CallingKernelThread();
        tCurrent = core;
    }
    return tCurrent;
}

HANDLE const kCurrentThreadPseudoHandle = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2));

std::shared_ptr<ThreadCore> CoreOf(HANDLE thread) {
    if (thread == kCurrentThreadPseudoHandle)
        return CurrentCore();
    auto* object = host::LookUpHandleAs<WaitableObject>(thread);
    return object != nullptr ? std::dynamic_pointer_cast<ThreadCore>(object->Core()) : nullptr;
}

}  // namespace

namespace host::detail {

void StopWhileSuspended() {
    const auto& core = CurrentCore();
    std::unique_lock lock(WaitLock());
    WaitChanged().wait(lock, [&] { return core->suspendCount == 0; });
}

}  // namespace host::detail

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD creationFlags,
                    DWORD* threadId) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto core = std::make_shared<ThreadCore>();
    core->id = gNextThreadId++;
    if ((creationFlags & CREATE_SUSPENDED) != 0)
        core->suspendCount = 1;
    HANDLE handle = host::MakeHandle(new WaitableObject(core));
    if (threadId != nullptr)
        *threadId = core->id;
    try {
        std::thread([core, start, parameter] {
            tCurrent = core;
            {
                // A priority set before the thread ran takes effect now (a refusal then goes unsaid).
                std::lock_guard lock(host::detail::WaitLock());
                core->kernelId = CallingKernelThread();
                if (core->priority != THREAD_PRIORITY_NORMAL)
                    (void)ApplyNice(core->kernelId, core->priority);
            }
            host::detail::StopWhileSuspended();
            DWORD code = 0;
            try {
                code = start(parameter);
            } catch (const ThreadExit& exit) {
                code = exit.code;
            }
            // Its timers stop and its queue goes before anyone waiting for the thread goes on.
            host::detail::ThreadMessagesEnded();
            {
                std::lock_guard lock(host::detail::WaitLock());
                core->exitCode = code;
                core->ended = true;
            }
            host::detail::WaitChanged().notify_all();
        }).detach();
    } catch (const std::system_error&) {
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return handle;
}

void ExitThread(DWORD exitCode) {
    // Only threads made by CreateThread catch this; ending any other thread this way ends the process.
    throw ThreadExit{exitCode};
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
    auto core = CoreOf(thread);
    if (core == nullptr || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(host::detail::WaitLock());
    *exitCode = core->exitCode;
    return TRUE;
}

DWORD GetCurrentThreadId() {
    return CurrentCore()->id;
}

HANDLE GetCurrentThread() {
    return kCurrentThreadPseudoHandle;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    auto core = CoreOf(thread);
    const bool known = priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL ||
                       (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
    if (core == nullptr || !known) {
        SetLastError(core == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(host::detail::WaitLock());
    if (core->kernelId != 0 && !core->ended && !ApplyNice(core->kernelId, priority)) {
        SetLastError(errno == EPERM || errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    core->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    auto core = CoreOf(thread);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    std::lock_guard lock(host::detail::WaitLock());
    return core->priority;
}

DWORD SuspendThread(HANDLE thread) {
    auto core = CoreOf(thread);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous = 0;
    {
        std::lock_guard lock(host::detail::WaitLock());
        if (core->ended)
            return static_cast<DWORD>(-1);
        previous = core->suspendCount++;
    }
    if (core == CurrentCore())
        host::detail::StopWhileSuspended();
    return previous;
}

DWORD ResumeThread(HANDLE thread) {
    auto core = CoreOf(thread);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous = 0;
    {
        std::lock_guard lock(host::detail::WaitLock());
        previous = core->suspendCount;
        if (previous > 0)
            --core->suspendCount;
    }
    host::detail::WaitChanged().notify_all();
    return previous;
}

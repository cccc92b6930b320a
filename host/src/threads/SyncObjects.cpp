// Events, semaphores, mutexes and the waits on them.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "host/Threads.h"
#include "host/src/threads/WaitableObjects.h"

namespace host::detail {

// Never destroyed: detached threads may still end and announce it while the process exits.
std::mutex& WaitLock() {
    // One lock guards the state of all objects, so a wait on several can test and take them in one
    // step.
    static auto* lock = new std::mutex();
    return *lock;
}

std::condition_variable& WaitChanged() {
    // Shared by all waits: a woken thread tests its own objects again, so notifiers use
    // notify_all; notify_one might wake only a thread waiting for something else.
    static auto* changed = new std::condition_variable();
    return *changed;
}

// Counts list entries, so a thread naming the object twice in one wait counts twice.
size_t WaitingThreadCount(HANDLE handle) {
    auto* object = host::LookUpHandleAs<WaitableObject>(handle);
    if (object == nullptr)
        return 0;
    std::lock_guard lock(WaitLock());
    return object->Core()->waiters.size();
}

}  // namespace host::detail

namespace {

using host::detail::WaitableCore;
using host::detail::WaitableObject;
using host::detail::Waiter;

// Acquire leaves a manual-reset event signalled for every waiter until it is reset; an auto-reset
// one is cleared by the first wait that takes it.
class EventCore final : public WaitableCore {
public:
    EventCore(bool manualReset, bool signalled) : manualReset(manualReset), signalled(signalled) {}
    bool IsSignalledFor(std::thread::id) const override { return signalled; }
    void Acquire(std::thread::id) override {
        if (!manualReset)
            signalled = false;
    }

    const bool manualReset;
    bool signalled;
};

// Each satisfied wait takes one: from a count of 2, two waits pass and a third blocks until
// ReleaseSemaphore.
class SemaphoreCore final : public WaitableCore {
public:
    SemaphoreCore(LONG count, LONG maximum) : count(count), maximum(maximum) {}
    bool IsSignalledFor(std::thread::id) const override { return count > 0; }
    void Acquire(std::thread::id) override { --count; }

    LONG count;
    const LONG maximum;
};

// Recursive: the owner finds it signalled again and each wait adds to depth, so it takes as many
// releases to free it.
class MutexCore final : public WaitableCore {
public:
    bool IsSignalledFor(std::thread::id thread) const override { return depth == 0 || owner == thread; }
    void Acquire(std::thread::id thread) override {
        owner = thread;
        ++depth;
    }

    std::thread::id owner;
    uint32_t depth = 0;
};

// Named semaphores and mutexes, alive while one of their handles is open.
std::map<std::string, std::weak_ptr<WaitableCore>>& NamedCores() {
    static std::map<std::string, std::weak_ptr<WaitableCore>> cores;
    return cores;
}

// Null also for a waitable object of another kind, such as a semaphore handle given to SetEvent.
// The returned pointer keeps the core alive if the handle is closed meanwhile.
template <typename Core>
std::shared_ptr<Core> CoreOf(HANDLE handle) {
    auto* object = host::LookUpHandleAs<WaitableObject>(handle);
    return object != nullptr ? std::dynamic_pointer_cast<Core>(object->Core()) : nullptr;
}

// Finds the named object or makes a new one (under the wait lock).
template <typename Core>
HANDLE OpenOrCreate(const char* name, const std::function<std::shared_ptr<Core>()>& make) {
    std::shared_ptr<WaitableCore> core;
    bool existed = false;
    {
        // Lookup and creation share one locked section, so two threads asking for the same new
        // name get the same core.
        std::lock_guard lock(host::detail::WaitLock());
        if (name != nullptr && name[0] != '\0') {
            auto& slot = NamedCores()[name];
            // Null for a new name and for one whose object has died; either way the slot is filled
            // afresh below.
            core = slot.lock();
            // Semaphores and mutexes share one set of names, so a name in use by the other kind is
            // refused.
            if (core != nullptr && std::dynamic_pointer_cast<Core>(core) == nullptr) {
                SetLastError(ERROR_INVALID_HANDLE);
                return nullptr;
            }
            existed = core != nullptr;
            if (!existed) {
                core = make();
                slot = core;
            }
        } else {
            core = make();
        }
    }
    HANDLE handle = host::MakeHandle(new WaitableObject(core));
    // The handle is valid in both cases; only the last error tells the caller that the object
    // existed and that its own initial values were not used.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

bool ReadyAt(const Waiter& waiter, size_t index, std::thread::id self) {
    return waiter.pulsed[index] || waiter.cores[index]->IsSignalledFor(self);
}

void TakeAt(Waiter& waiter, size_t index, std::thread::id self) {
    // A pulse has already left the event unsignalled: nothing more to take.
    if (!waiter.pulsed[index])
        waiter.cores[index]->Acquire(self);
}

// The waiter is registered and first tested under one hold of the lock, which is given up only
// while sleeping, so no signal or pulse can slip in between. The vector of shared pointers keeps
// the cores alive behind the waiter's raw ones.
DWORD Wait(std::vector<std::shared_ptr<WaitableCore>> cores, bool waitAll, DWORD milliseconds) {
    // Must precede locking below: it takes the same non-recursive lock itself.
    host::detail::StopWhileSuspended();
    const auto self = std::this_thread::get_id();
    // Fixed once, so that wake-ups meant for other waits do not lengthen the time-out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    Waiter waiter;
    waiter.waitAll = waitAll;
    for (const auto& core : cores)
        waiter.cores.push_back(core.get());
    waiter.pulsed.assign(cores.size(), false);

    std::unique_lock lock(host::detail::WaitLock());
    for (WaitableCore* core : waiter.cores)
        core->waiters.push_back(&waiter);
    // WAIT_OBJECT_0 + index when the wait is satisfied now (and takes what it waited for).
    auto satisfy = [&]() -> DWORD {
        const size_t n = waiter.cores.size();
        if (waitAll) {
            // Test all before taking any: with a free mutex and an unset event, the mutex must not
            // end up held by a wait that goes on.
            for (size_t i = 0; i < n; ++i) {
                if (!ReadyAt(waiter, i, self))
                    return WAIT_TIMEOUT;
            }
            for (size_t i = 0; i < n; ++i)
                TakeAt(waiter, i, self);
            return WAIT_OBJECT_0;
        }
        // The lowest ready index wins and the others keep their signal: with 1 and 2 ready, the
        // result is WAIT_OBJECT_0 + 1.
        for (size_t i = 0; i < n; ++i) {
            if (ReadyAt(waiter, i, self)) {
                TakeAt(waiter, i, self);
                return WAIT_OBJECT_0 + static_cast<DWORD>(i);
            }
        }
        return WAIT_TIMEOUT;
    };
    DWORD result = satisfy();
    // A time-out of 0 only tests once and never sleeps.
    while (result == WAIT_TIMEOUT && milliseconds != 0) {
        if (milliseconds == INFINITE) {
            host::detail::WaitChanged().wait(lock);
        } else if (host::detail::WaitChanged().wait_until(lock, deadline) == std::cv_status::timeout) {
            // A signal may have come before the lock was regained, so one last test lets it win
            // over the time-out.
            result = satisfy();
            break;
        }
        result = satisfy();
    }
    // The waiter lives on this stack frame, so it must leave every list before the lock is
    // released, or PulseEvent would write through a dangling pointer.
    for (WaitableCore* core : waiter.cores) {
        auto& list = core->waiters;
        list.erase(std::remove(list.begin(), list.end(), &waiter), list.end());
    }
    return result;
}

}  // namespace

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, const char*) {
    auto core = std::make_shared<EventCore>(manualReset != FALSE, initialState != FALSE);
    SetLastError(ERROR_SUCCESS);
    return host::MakeHandle(new WaitableObject(core));
}

BOOL SetEvent(HANDLE event) {
    auto core = CoreOf<EventCore>(event);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard lock(host::detail::WaitLock());
        core->signalled = true;
    }
    // All waiters wake, but for an auto-reset event the first to retest clears it and the rest
    // sleep on.
    host::detail::WaitChanged().notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    auto core = CoreOf<EventCore>(event);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // No notification: clearing a signal cannot satisfy a wait.
    std::lock_guard lock(host::detail::WaitLock());
    core->signalled = false;
    return TRUE;
}

BOOL PulseEvent(HANDLE event) {
    auto core = CoreOf<EventCore>(event);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard lock(host::detail::WaitLock());
        // Only the waits in progress now are released; each gets the pulse as its own signal.
        bool released = false;
        for (Waiter* waiter : core->waiters) {
            // With three threads waiting, a manual-reset event marks all three; an auto-reset one
            // marks the earliest registered, after which this condition ends the scan for the
            // others.
            for (size_t i = 0; i < waiter->cores.size() && !(released && !core->manualReset); ++i) {
                if (waiter->cores[i] == core.get() && !waiter->pulsed[i]) {
                    waiter->pulsed[i] = true;
                    released = true;
                }
            }
        }
        core->signalled = false;
    }
    host::detail::WaitChanged().notify_all();
    return TRUE;
}

HANDLE CreateSemaphoreA(SECURITY_ATTRIBUTES*, LONG initialCount, LONG maximumCount, const char* name) {
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return OpenOrCreate<SemaphoreCore>(name,
                                       [&] { return std::make_shared<SemaphoreCore>(initialCount, maximumCount); });
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount) {
    auto core = CoreOf<SemaphoreCore>(semaphore);
    if (core == nullptr || releaseCount <= 0) {
        SetLastError(core == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        std::lock_guard lock(host::detail::WaitLock());
        // Subtracting avoids overflow in the sum. At count 3 of 5, releasing 3 is refused (3 > 2)
        // and the count stays 3.
        if (releaseCount > core->maximum - core->count) {
            SetLastError(ERROR_TOO_MANY_POSTS);
            return FALSE;
        }
        if (previousCount != nullptr)
            *previousCount = core->count;
        core->count += releaseCount;
    }
    host::detail::WaitChanged().notify_all();
    return TRUE;
}

HANDLE CreateMutexA(SECURITY_ATTRIBUTES*, BOOL initialOwner, const char* name) {
    bool created = false;
    // The lambda runs only when a new mutex is made, so opening an existing one ignores
    // initialOwner.
    HANDLE handle = OpenOrCreate<MutexCore>(name, [&] {
        created = true;
        return std::make_shared<MutexCore>();
    });
    if (handle != nullptr && created && initialOwner != FALSE) {
        std::lock_guard lock(host::detail::WaitLock());
        CoreOf<MutexCore>(handle)->Acquire(std::this_thread::get_id());
    }
    return handle;
}

BOOL ReleaseMutex(HANDLE mutex) {
    auto core = CoreOf<MutexCore>(mutex);
    if (core == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard lock(host::detail::WaitLock());
        if (core->depth == 0 || core->owner != std::this_thread::get_id()) {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        // A release from depth 2 leaves the mutex owned; waiters woken below then find it taken
        // and sleep again.
        if (--core->depth == 0)
            core->owner = std::thread::id();
    }
    host::detail::WaitChanged().notify_all();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<WaitableCore>> cores;
    // Every handle is resolved before the wait begins, so one bad handle fails the call with
    // nothing taken.
    for (DWORD i = 0; i < count; ++i) {
        auto* object = host::LookUpHandleAs<WaitableObject>(handles[i]);
        if (object == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        cores.push_back(object->Core());
    }
    return Wait(std::move(cores), waitAll != FALSE, milliseconds);
}

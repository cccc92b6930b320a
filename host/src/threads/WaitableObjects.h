// The kernel objects that can be waited on. One process-wide lock guards the state of all of them and
// one condition variable announces every change: the game has few such objects and few waiting threads,
// and a single lock makes waiting for several objects at once simple and free of lock-order problems.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/Handles.h"

namespace host::detail {

std::mutex& WaitLock();
std::condition_variable& WaitChanged();

struct Waiter;

// The state behind one or more handles (a named semaphore or mutex is shared by several handles).
// Every member is used under WaitLock().
class WaitableCore {
public:
    virtual ~WaitableCore() = default;
    // Whether a wait of `thread` on this object would be satisfied now.
    virtual bool IsSignalledFor(std::thread::id thread) const = 0;
    // A satisfied wait takes what it waited for (an automatic reset, a count, ownership).
    virtual void Acquire(std::thread::id thread) {}

    // The waits in progress on this object, oldest first.
    std::vector<Waiter*> waiters;
};

// The kernel object behind a handle.
class WaitableObject : public KernelObject {
public:
    explicit WaitableObject(std::shared_ptr<WaitableCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<WaitableCore>& Core() const { return core_; }

private:
    std::shared_ptr<WaitableCore> core_;
};

// One thread's wait in progress.
struct Waiter {
    std::vector<WaitableCore*> cores;
    // Set by a pulse: the object counts as signalled for this wait only.
    std::vector<bool> pulsed;
    bool waitAll = false;
};

// The number of waits in progress on the object behind a handle (tests use it to know that their
// threads have begun to wait).
size_t WaitingThreadCount(HANDLE handle);

// The calling thread stops here while it is suspended (see SuspendThread).
void StopWhileSuspended();

}  // namespace host::detail

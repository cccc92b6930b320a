/*
 * Hands work from other threads to the main thread through one first-in, first-out queue. The
 * queue and whatever a waiter's condition reads share a single lock, and one condition variable
 * wakes the waiters after a change to either.
 */
#include "host/src/MainThreadCalls.h"

#include <deque>
#include <utility>

#include "host/src/BackendImpl.h"

namespace host::detail {

namespace {

std::deque<std::function<void()>>& Calls() {
    static std::deque<std::function<void()>> calls;
    return calls;
}

}  // namespace

std::mutex& CrossThreadLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& CrossThreadChanged() {
    static std::condition_variable changed;
    return changed;
}

void RunOnMainThread(std::function<void()> call) {
    if (IsMainThread()) {
        // Calls queued earlier go first, so a direct call can't overtake them.
        ServeMainThreadCalls();
        call();
        return;
    }
    {
        std::lock_guard lock(CrossThreadLock());
        Calls().push_back(std::move(call));
    }
    CrossThreadChanged().notify_all();
}

void ServeMainThreadCalls() {
    if (!IsMainThread())
        return;
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(CrossThreadLock());
            if (Calls().empty())
                return;
            // Each call is taken out under the lock but run after its release, as it may queue
            // more calls or take the lock itself.
            call = std::move(Calls().front());
            Calls().pop_front();
        }
        call();
    }
}

void WaitServingMainThreadCalls(const std::function<bool()>& done) {
    const bool main = IsMainThread();
    std::unique_lock lock(CrossThreadLock());
    for (;;) {
        if (main && !Calls().empty()) {
            lock.unlock();
            ServeMainThreadCalls();
            lock.lock();
            continue;
        }
        if (done())
            break;
        // Queued calls end the main thread's sleep too, so work that `done` may depend on gets
        // run.
        CrossThreadChanged().wait(lock, [&] { return done() || (main && !Calls().empty()); });
    }
    lock.unlock();
    // What the other thread asked for on its way out (its window closed) is done before we go on.
    if (main)
        ServeMainThreadCalls();
}

void ResetMainThreadCalls() {
    std::lock_guard lock(CrossThreadLock());
    Calls().clear();
}

}  // namespace host::detail

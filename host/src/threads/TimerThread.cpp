#include "host/src/threads/TimerThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "host/Timers.h"
#include "host/src/BackendImpl.h"

namespace host::detail {

namespace {

// How long an advance of the manual clock waits for the due callbacks. A callback that needs a lock
// held by the thread advancing the clock could otherwise never run; after this the advance goes on and
// the callback runs as soon as it can, as it would under a real clock.
constexpr auto kClockHandshakeLimit = std::chrono::seconds(10);

class TimerThread {
public:
    static TimerThread& Instance() {
        static TimerThread instance;
        return instance;
    }

    ~TimerThread() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    MMRESULT Set(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, bool periodic) {
        if (callback == nullptr || delay == 0)
            return 0;
        UINT id = 0;
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Run(); });
                threadId_ = thread_.get_id();
            }
            id = nextId_++;
            const int64_t period = static_cast<int64_t>(delay) * 1000;
            // A timer set by a callback counts from the time its caller was due, as it would under a real
            // clock where callbacks run when they are due; the manual clock may already be further on.
            const bool fromCallback = std::this_thread::get_id() == threadId_ && running_ != 0 && Manual();
            timers_[id] = Timer{(fromCallback ? runningDue_ : Now()) + period, period, periodic, false, callback, user};
            armed_ = timers_.size();
        }
        wake_.notify_all();
        return id;
    }

    MMRESULT Kill(UINT id) {
        std::unique_lock lock(mutex_);
        auto found = timers_.find(id);
        if (found == timers_.end())
            return MMSYSERR_INVALPARAM;
        timers_.erase(found);
        armed_ = timers_.size();
        if (running_ == id && std::this_thread::get_id() != threadId_) {
            ++killsWaiting_;
            done_.wait(lock, [&] { return running_ != id; });
            --killsWaiting_;
        }
        lock.unlock();
        done_.notify_all();
        wake_.notify_all();
        return TIMERR_NOERROR;
    }

    int KillsWaiting() {
        std::lock_guard lock(mutex_);
        return killsWaiting_;
    }

    void ClockMoved() {
        if (armed_ == 0 || ActiveBackend().Kind() != Backend::Headless)
            return;
        std::unique_lock lock(mutex_);
        // A callback that moves the clock itself (a Sleep) cannot wait for the thread it runs on.
        if (std::this_thread::get_id() == threadId_)
            return;
        const int64_t now = Now();
        if (Next(now) == timers_.end())
            return;
        wake_.notify_all();
        if (!done_.wait_for(lock, kClockHandshakeLimit, [&] { return running_ == 0 && Next(now) == timers_.end(); }))
            std::fputs("host: the timer callbacks due did not run while the clock advanced\n", stderr);
    }

private:
    struct Timer {
        int64_t due;     // microseconds on the active back end's clock
        int64_t period;  // microseconds
        bool periodic;
        bool fired;  // a one-shot timer whose callback is running
        LPTIMECALLBACK callback;
        DWORD_PTR user;
    };
    using Timers = std::map<UINT, Timer>;

    static int64_t Now() { return ActiveBackend().NowMicroseconds(); }
    static bool Manual() { return ActiveBackend().Kind() == Backend::Headless; }

    // The earliest timer due by `now` (the oldest first among equal times), or end().
    Timers::iterator Next(int64_t now) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (!it->second.fired && it->second.due <= now &&
                (best == timers_.end() || it->second.due < best->second.due))
                best = it;
        }
        return best;
    }

    // The earliest due time of any armed timer; false when none is armed.
    bool Earliest(int64_t* due) const {
        bool any = false;
        for (const auto& [id, timer] : timers_) {
            if (!timer.fired && (!any || timer.due < *due)) {
                *due = timer.due;
                any = true;
            }
        }
        return any;
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            const int64_t now = Now();
            auto next = Next(now);
            if (next != timers_.end()) {
                const UINT id = next->first;
                Timer& timer = next->second;
                const LPTIMECALLBACK callback = timer.callback;
                const DWORD_PTR user = timer.user;
                if (timer.periodic) {
                    timer.due += timer.period;
                    // A real clock that left a periodic timer more than a period behind (a stalled
                    // process) does not make it fire the missed periods in a burst.
                    if (!Manual() && timer.due + timer.period <= now)
                        timer.due = now + timer.period;
                } else {
                    timer.fired = true;
                }
                running_ = id;
                runningDue_ = timer.periodic ? timer.due - timer.period : timer.due;
                lock.unlock();
                callback(id, 0, user, 0, 0);
                lock.lock();
                running_ = 0;
                if (auto self = timers_.find(id); self != timers_.end() && self->second.fired) {
                    timers_.erase(self);
                    armed_ = timers_.size();
                }
                done_.notify_all();
                continue;
            }
            done_.notify_all();
            int64_t due = 0;
            if (Manual() || !Earliest(&due))
                wake_.wait(lock);
            else
                wake_.wait_for(lock, std::chrono::microseconds(due - now));
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // the timer thread: a timer was set or killed, or the clock moved
    std::condition_variable done_;  // the others: a callback has returned, or the thread is idle
    Timers timers_;
    std::atomic<size_t> armed_{0};
    UINT nextId_ = 1;
    UINT running_ = 0;
    int64_t runningDue_ = 0;
    int killsWaiting_ = 0;
    bool quit_ = false;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace

void ManualClockMoved() {
    TimerThread::Instance().ClockMoved();
}

int TimerKillsWaiting() {
    return TimerThread::Instance().KillsWaiting();
}

}  // namespace host::detail

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    return host::detail::TimerThread::Instance().Set(delay, callback, user, (flags & TIME_PERIODIC) != 0);
}

MMRESULT timeKillEvent(UINT timerId) {
    return host::detail::TimerThread::Instance().Kill(timerId);
}

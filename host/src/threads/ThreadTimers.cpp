// SetTimer and KillTimer over the multimedia timers: the timer thread only posts WM_TIMER to the
// queue of the thread the timer belongs to, which then handles it in its own message loop.
#include "host/src/threads/ThreadTimers.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "host/Messages.h"
#include "host/ThreadMessages.h"
#include "host/Time.h"
#include "host/Timers.h"
#include "host/Windows.h"
#include "host/src/ThreadQueues.h"
#include "host/src/WindowRegistry.h"

namespace {

using host::detail::WindowRegistry;

struct ThreadTimer {
    DWORD owner = 0;  // 0: the main thread
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    MMRESULT mmTimer = 0;
};

struct Timers {
    std::mutex mutex;
    // By a number of our own, which the multimedia timer carries as its user value.
    std::map<DWORD_PTR, ThreadTimer> byKey;
    DWORD_PTR nextKey = 1;
    UINT_PTR nextId = 1;
};

Timers& AllTimers() {
    static auto* timers = new Timers();
    return *timers;
}

// On the timer thread: WM_TIMER once until it is taken, as Windows makes it.
void PostTimerMessage(UINT, UINT, DWORD_PTR key, DWORD_PTR, DWORD_PTR) {
    ThreadTimer timer;
    {
        auto& timers = AllTimers();
        std::lock_guard lock(timers.mutex);
        const auto found = timers.byKey.find(key);
        if (found == timers.byKey.end())
            return;
        timer = found->second;
    }
    auto queue = host::detail::QueueOfThread(timer.owner);
    if (queue == nullptr || queue->HasMatching(timer.hwnd, WM_TIMER, timer.id))
        return;
    queue->Post(MSG{timer.hwnd, WM_TIMER, timer.id, reinterpret_cast<LPARAM>(timer.proc), timeGetTime()});
}

// Takes the timers that match out of the table; the caller stops them outside the lock, since stopping
// waits for a callback that may be running.
std::vector<MMRESULT> TakeTimers(const std::function<bool(const ThreadTimer&)>& matches) {
    std::vector<MMRESULT> taken;
    auto& timers = AllTimers();
    std::lock_guard lock(timers.mutex);
    for (auto it = timers.byKey.begin(); it != timers.byKey.end();) {
        if (matches(it->second)) {
            taken.push_back(it->second.mmTimer);
            it = timers.byKey.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    DWORD owner = host::detail::OwnerIdOfCurrentThread();
    if (hwnd != nullptr) {
        const auto window = WindowRegistry::Instance().Find(hwnd);
        if (!window)
            return 0;
        owner = window->ownerThread;
    } else {
        // The thread reads its WM_TIMER from a queue of its own.
        (void)host::detail::CurrentQueue();
    }
    // Windows raises a time-out of 0 to its least; 10 ms is it.
    constexpr UINT kLeastElapse = 10;
    elapse = elapse < kLeastElapse ? kLeastElapse : elapse;
    // A window's timer of the same id is replaced.
    if (hwnd != nullptr)
        KillTimer(hwnd, id);
    auto& timers = AllTimers();
    DWORD_PTR key = 0;
    {
        std::lock_guard lock(timers.mutex);
        if (hwnd == nullptr)
            id = timers.nextId++;
        key = timers.nextKey++;
        timers.byKey[key] = ThreadTimer{owner, hwnd, id, proc, 0};
    }
    const MMRESULT mmTimer = timeSetEvent(elapse, 0, &PostTimerMessage, key, TIME_PERIODIC);
    std::lock_guard lock(timers.mutex);
    auto found = timers.byKey.find(key);
    if (mmTimer == 0 || found == timers.byKey.end()) {
        timers.byKey.erase(key);
        return 0;
    }
    found->second.mmTimer = mmTimer;
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    const DWORD owner = host::detail::OwnerIdOfCurrentThread();
    const auto taken = TakeTimers(
        [&](const ThreadTimer& t) { return t.hwnd == hwnd && t.id == id && (hwnd != nullptr || t.owner == owner); });
    for (MMRESULT mmTimer : taken)
        timeKillEvent(mmTimer);
    // A WM_TIMER posted already stays in the queue, as on Windows.
    return taken.empty() ? FALSE : TRUE;
}

namespace host::detail {

void KillTimersOfThread(DWORD ownerId) {
    for (MMRESULT mmTimer : TakeTimers([&](const ThreadTimer& t) { return t.owner == ownerId; }))
        timeKillEvent(mmTimer);
}

}  // namespace host::detail

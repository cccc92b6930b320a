/*
 * Holds one thread's posted messages, its pending quit and the messages other threads sent it, all
 * under one mutex. Posting changes this state under the lock, then wakes the waiters through a
 * condition variable that the reading thread shares with those waiting for it to go idle. The quit
 * is a flag, not an entry, so Take hands it out once nothing in the deque matches. End refuses
 * later sent messages and answers those still waiting, while Clear touches just the posted
 * messages and the quit.
 */
#include "host/src/MessageQueue.h"

#include <algorithm>

#include "host/Time.h"
#include "host/src/BackendImpl.h"
#include "host/src/MainThreadCalls.h"

namespace host::detail {

namespace {

// (HWND)-1 asks for the messages that belong to no window, as on Windows.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd == kThreadMessagesOnly) {
        if (msg.hwnd != nullptr) {
            return false;
        }
    } else if (hwnd != nullptr && msg.hwnd != hwnd) {
        // Windows would also take the messages of hwnd's child windows; the game has none.
        return false;
    }
    // Both limits at zero mean no filter. Otherwise both ends count: with 0x100 and 0x108, message
    // 0x108 matches and 0x109 does not.
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

MessageQueue& MessageQueue::Instance() {
    static MessageQueue queue;
    return queue;
}

void MessageQueue::Post(const MSG& msg) {
    {
        std::lock_guard lock(mutex_);
        messages_.push_back(msg);
    }
    posted_.notify_all();
    // The hook runs with the lock released, so it may use the queue without deadlock. It is loaded
    // once, so a SetWakeHook(nullptr) between test and call cannot make the call go through null.
    if (!IsMainThread()) {
        if (auto hook = wakeHook_.load()) {
            hook();
        }
    }
}

void MessageQueue::PostFront(const MSG& msg) {
    {
        std::lock_guard lock(mutex_);
        messages_.push_front(msg);
    }
    posted_.notify_all();
}

void MessageQueue::PostQuit(int exitCode) {
    {
        std::lock_guard lock(mutex_);
        // A second quit before the first is taken replaces its exit code; one WM_QUIT is
        // delivered.
        quitPending_ = true;
        quitCode_ = exitCode;
    }
    posted_.notify_all();
    if (!IsMainThread()) {
        if (auto hook = wakeHook_.load()) {
            hook();
        }
    }
}

bool MessageQueue::Take(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(messages_.begin(), messages_.end(),
                              [&](const MSG& m) { return Matches(m, hwnd, filterMin, filterMax); });
    if (found != messages_.end()) {
        *msg = *found;
        if (remove) {
            messages_.erase(found);
        }
        return true;
    }
    if (quitPending_) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, timeGetTime()};
        // A peek leaves the flag set, so the next call finds the quit again.
        if (remove) {
            quitPending_ = false;
        }
        return true;
    }
    return false;
}

bool MessageQueue::HasMessages() const {
    std::lock_guard lock(mutex_);
    return quitPending_ || !messages_.empty();
}

void MessageQueue::WaitForMessageFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    posted_.wait_for(lock, limit, [this] { return quitPending_ || !messages_.empty(); });
}

void MessageQueue::SetWakeHook(void (*hook)()) {
    wakeHook_.store(hook);
}

void MessageQueue::PostSent(std::shared_ptr<SentMessage> sent) {
    {
        std::lock_guard lock(mutex_);
        // Tested under the lock End holds to set it, so no message can slip in after End has
        // collected the list. A `sent` still non-null below was refused.
        if (!ended_) {
            sent_.push_back(std::move(sent));
            sent = nullptr;
        }
    }
    if (sent != nullptr) {
        // Nobody will handle it: the sender is answered at once.
        {
            std::lock_guard lock(CrossThreadLock());
            sent->done = true;
        }
        CrossThreadChanged().notify_all();
        return;
    }
    posted_.notify_all();
}

std::shared_ptr<SentMessage> MessageQueue::TakeSent() {
    std::lock_guard lock(mutex_);
    if (sent_.empty())
        return nullptr;
    auto sent = std::move(sent_.front());
    sent_.pop_front();
    return sent;
}

bool MessageQueue::HasMatching(HWND hwnd, UINT message, WPARAM wParam) const {
    std::lock_guard lock(mutex_);
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const MSG& m) { return m.hwnd == hwnd && m.message == message && m.wParam == wParam; });
}

void MessageQueue::WaitForWork() {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    // WaitUntilIdle sleeps on the same condition variable and must look again now that `waiting_`
    // is set.
    posted_.notify_all();
    posted_.wait(lock, [this] { return quitPending_ || !messages_.empty() || !sent_.empty(); });
    waiting_ = false;
}

void MessageQueue::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // `waiting_` alone is not enough: it stays true between a post and the moment the reader
    // wakes, so the lists must be empty too.
    posted_.wait(lock, [this] { return ended_ || (waiting_ && !quitPending_ && messages_.empty() && sent_.empty()); });
}

void MessageQueue::End() {
    std::deque<std::shared_ptr<SentMessage>> unanswered;
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        messages_.clear();
        quitPending_ = false;
        // Moved out so that the senders are answered after `mutex_` is released; it and
        // CrossThreadLock are not held together here.
        unanswered.swap(sent_);
    }
    posted_.notify_all();
    {
        std::lock_guard lock(CrossThreadLock());
        for (auto& sent : unanswered)
            sent->done = true;
    }
    CrossThreadChanged().notify_all();
}

void MessageQueue::Clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
    quitPending_ = false;
    quitCode_ = 0;
}

}  // namespace host::detail

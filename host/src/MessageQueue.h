// The thread's message queue: posted messages and input in arrival order, then WM_QUIT.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "host/Messages.h"

namespace host::detail {

class MessageQueue {
public:
    static MessageQueue& Instance();

    // Safe from any thread; wakes a waiting main thread.
    void Post(const MSG& msg);
    // Puts a message ahead of everything queued (the character TranslateMessage makes from a key-down).
    void PostFront(const MSG& msg);
    void PostQuit(int exitCode);

    // Takes (or, without `remove`, copies) the first message for `hwnd` within [filterMin, filterMax].
    // WM_QUIT comes only when no other message matches, and regardless of the filters.
    bool Take(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
    bool HasMessages() const;

    // Blocks in real time until a message is queued; used where no other event source can wake us.
    void WaitForMessage();

    // Called after a post from another thread, so that a back end blocked in its own wait wakes up.
    void SetWakeHook(void (*hook)());

    void Clear();

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<MSG> messages_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    std::atomic<void (*)()> wakeHook_{nullptr};
};

}  // namespace host::detail

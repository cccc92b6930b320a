// The thread's message queue: posted messages and input in arrival order, then WM_QUIT.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "host/Messages.h"

namespace host::detail {

// A message sent from another thread: the sender waits until `done` (set under CrossThreadLock).
struct SentMessage {
    MSG msg;
    LRESULT result = 0;
    bool done = false;
};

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

    // Blocks in real time until a message is queued, for at most `limit`; used where no other event
    // source can wake us.
    void WaitForMessageFor(std::chrono::milliseconds limit);

    // Called after a post from another thread, so that a back end blocked in its own wait wakes up.
    void SetWakeHook(void (*hook)());

    void Clear();

    // Messages sent by other threads to this queue's windows, handled before any posted message.
    void PostSent(std::shared_ptr<SentMessage> sent);
    std::shared_ptr<SentMessage> TakeSent();
    // Whether a message for `hwnd` with this number and wParam waits already.
    bool HasMatching(HWND hwnd, UINT message, WPARAM wParam) const;
    // Blocks in real time until a message, a sent message or the quit waits; the queue counts as idle
    // meanwhile.
    void WaitForWork();
    // Returns once the queue's thread waits in WaitForWork with nothing queued, or has ended.
    void WaitUntilIdle();
    // The queue's thread has ended: what waits is dropped and senders are answered 0.
    void End();

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<MSG> messages_;
    bool quitPending_ = false;
    int quitCode_ = 0;
    std::deque<std::shared_ptr<SentMessage>> sent_;
    bool waiting_ = false;
    bool ended_ = false;
    std::atomic<void (*)()> wakeHook_{nullptr};
};

}  // namespace host::detail

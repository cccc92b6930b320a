// The framework's message queue: a list of messages under a lock, with a condition that wakes the
// threads blocked in the waiting pops.
#pragma once

#include <condition_variable>
#include <list>

#include "framework/core/cIJXMessageQueue.h"
#include "framework/core/cQLCriticalSection.h"

class cJXMessageQueue : public cIJXMessageQueue {
public:
    cJXMessageQueue() = default;
    cJXMessageQueue(const cJXMessageQueue&) = delete;
    cJXMessageQueue& operator=(const cJXMessageQueue&) = delete;
    ~cJXMessageQueue() override = default;

    void Release() override { delete this; }
    bool PostBack(const JXMessage& message) override;
    bool PostFront(const JXMessage& message) override;
    bool RemoveFirstOfType(uint32_t type) override;
    bool RemoveFirstMessage(const JXMessage& message) override;
    bool RemoveLastOfType(uint32_t type) override;
    bool RemoveLastMessage(const JXMessage& message) override;
    uint32_t RemoveAllOfType(uint32_t type) override;
    uint32_t RemoveAllMessages(const JXMessage& message) override;
    uint32_t Clear() override;
    uint32_t PeekFrontType() override;
    uint32_t PeekBackType() override;
    bool ContainsType(uint32_t type) override;
    const JXMessage* PeekFront() override;
    const JXMessage* PeekBack() override;
    bool ContainsMessage(const JXMessage& message) override;
    uint32_t PopFrontType() override;
    uint32_t PopBackType() override;
    bool RemoveType(uint32_t type) override { return RemoveFirstOfType(type); }
    bool PopFront(JXMessage& out) override;
    bool PopBack(JXMessage& out) override;
    bool RemoveMessage(const JXMessage& message) override { return RemoveFirstMessage(message); }
    uint32_t WaitPopFrontType() override;
    uint32_t WaitPopBackType() override;
    bool WaitPopFront(JXMessage& out) override;
    bool WaitPopBack(JXMessage& out) override;

    uint32_t GetCount();

private:
    // The queue's section as the condition needs it.
    class LockAdapter {
    public:
        explicit LockAdapter(cQLCriticalSection& section) : mSection(section) {}
        void lock() { mSection.Lock(); }
        void unlock() { mSection.Unlock(); }

    private:
        cQLCriticalSection& mSection;
    };

    bool Post(const JXMessage& message, bool atBack);
    bool Pop(bool fromFront, JXMessage& out);
    // Takes the front or back message of a queue that is not empty; the caller holds the lock.
    JXMessage TakeLocked(bool fromFront);
    // Waits for a message and takes it from the front or the back.
    JXMessage WaitPop(bool fromFront);
    // Waits for a message of a type other than 0, dropping those of type 0.
    uint32_t WaitPopType(bool fromFront);
    template <typename Match>
    bool RemoveOne(bool fromFront, Match match);
    template <typename Match>
    uint32_t RemoveAll(Match match);

    std::list<JXMessage> mMessages;
    uint32_t mCount = 0;
    cQLCriticalSection mLock;
    // Waiters test for a message under the lock before they sleep, so a post between a failed pop and
    // the wait is never missed.
    std::condition_variable_any mPosted;
};

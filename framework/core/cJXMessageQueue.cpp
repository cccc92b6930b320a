/*
 * Keeps messages in a linked list under one lock, with a counter that is adjusted under that same
 * lock whenever the list grows or shrinks. Posts to either end share one helper, which wakes
 * sleeping consumers after it has let go of the lock. Plain pops return at once when nothing is
 * queued, while waiting pops sleep on the condition first; both then take the message through
 * TakeLocked. The removals by type and by whole message share two templates and differ only in the
 * predicate they pass.
 */
#include "framework/core/cJXMessageQueue.h"

#include <algorithm>
#include <mutex>

bool cJXMessageQueue::Post(const JXMessage& message, bool atBack) {
    {
        // The inner block releases the lock before the notification, so a woken consumer does not
        // run straight into a lock that the poster still holds.
        cQLLock lock(&mLock);
        if (atBack)
            mMessages.push_back(message);
        else
            mMessages.push_front(message);
        ++mCount;
    }
    // Every post wakes the waiters: one that finds the queue emptied by another consumer sleeps again.
    mPosted.notify_all();
    return true;
}

bool cJXMessageQueue::PostBack(const JXMessage& message) {
    return Post(message, true);
}

bool cJXMessageQueue::PostFront(const JXMessage& message) {
    return Post(message, false);
}

template <typename Match>
bool cJXMessageQueue::RemoveOne(bool fromFront, Match match) {
    cQLLock lock(&mLock);
    if (fromFront) {
        auto found = std::find_if(mMessages.begin(), mMessages.end(), match);
        if (found == mMessages.end())
            return false;
        mMessages.erase(found);
    } else {
        auto found = std::find_if(mMessages.rbegin(), mMessages.rend(), match);
        if (found == mMessages.rend())
            return false;
        // erase needs a forward iterator, and base() of a reverse iterator points one element
        // behind the one it denotes, so the iterator is advanced first. With A, B, C queued and B
        // found, next(found) denotes A and its base() is B; found.base() alone would erase C.
        mMessages.erase(std::next(found).base());
    }
    --mCount;
    return true;
}

template <typename Match>
uint32_t cJXMessageQueue::RemoveAll(Match match) {
    cQLLock lock(&mLock);
    const uint32_t removed = static_cast<uint32_t>(mMessages.remove_if(match));
    mCount -= removed;
    return removed;
}

namespace {
auto OfType(uint32_t type) {
    return [type](const JXMessage& message) { return message.type == type; };
}
auto EqualTo(const JXMessage& wanted) {
    // The predicate holds its own copy of the wanted message, so a caller may pass a reference to
    // an element of this very queue, which RemoveAll may erase while it is still comparing.
    return [wanted](const JXMessage& message) { return message == wanted; };
}
}  // namespace

bool cJXMessageQueue::RemoveFirstOfType(uint32_t type) {
    return RemoveOne(true, OfType(type));
}

bool cJXMessageQueue::RemoveFirstMessage(const JXMessage& message) {
    return RemoveOne(true, EqualTo(message));
}

bool cJXMessageQueue::RemoveLastOfType(uint32_t type) {
    return RemoveOne(false, OfType(type));
}

bool cJXMessageQueue::RemoveLastMessage(const JXMessage& message) {
    return RemoveOne(false, EqualTo(message));
}

uint32_t cJXMessageQueue::RemoveAllOfType(uint32_t type) {
    return RemoveAll(OfType(type));
}

uint32_t cJXMessageQueue::RemoveAllMessages(const JXMessage& message) {
    return RemoveAll(EqualTo(message));
}

uint32_t cJXMessageQueue::Clear() {
    cQLLock lock(&mLock);
    const uint32_t count = mCount;
    mMessages.clear();
    mCount = 0;
    return count;
}

uint32_t cJXMessageQueue::PeekFrontType() {
    cQLLock lock(&mLock);
    return mMessages.empty() ? 0 : mMessages.front().type;
}

uint32_t cJXMessageQueue::PeekBackType() {
    cQLLock lock(&mLock);
    return mMessages.empty() ? 0 : mMessages.back().type;
}

bool cJXMessageQueue::ContainsType(uint32_t type) {
    cQLLock lock(&mLock);
    return std::any_of(mMessages.begin(), mMessages.end(), OfType(type));
}

const JXMessage* cJXMessageQueue::PeekFront() {
    cQLLock lock(&mLock);
    return mMessages.empty() ? nullptr : &mMessages.front();
}

const JXMessage* cJXMessageQueue::PeekBack() {
    cQLLock lock(&mLock);
    return mMessages.empty() ? nullptr : &mMessages.back();
}

bool cJXMessageQueue::ContainsMessage(const JXMessage& message) {
    cQLLock lock(&mLock);
    return std::any_of(mMessages.begin(), mMessages.end(), EqualTo(message));
}

// A queued message of type 0 is removed too and gives the same 0 as an empty queue; PopFront tells
// the two apart.
uint32_t cJXMessageQueue::PopFrontType() {
    JXMessage message;
    return PopFront(message) ? message.type : 0;
}

uint32_t cJXMessageQueue::PopBackType() {
    JXMessage message;
    return PopBack(message) ? message.type : 0;
}

bool cJXMessageQueue::PopFront(JXMessage& out) {
    return Pop(true, out);
}

bool cJXMessageQueue::PopBack(JXMessage& out) {
    return Pop(false, out);
}

bool cJXMessageQueue::Pop(bool fromFront, JXMessage& out) {
    cQLLock lock(&mLock);
    if (mMessages.empty())
        return false;
    out = TakeLocked(fromFront);
    return true;
}

JXMessage cJXMessageQueue::TakeLocked(bool fromFront) {
    JXMessage message;
    if (fromFront) {
        message = mMessages.front();
        mMessages.pop_front();
    } else {
        message = mMessages.back();
        mMessages.pop_back();
    }
    --mCount;
    return message;
}

JXMessage cJXMessageQueue::WaitPop(bool fromFront) {
    // The condition unlocks the section while the thread sleeps and locks it again before the test
    // runs. The lock is then still held on return from the wait, so no other consumer can take the
    // message between the test and TakeLocked.
    LockAdapter section(mLock);
    std::unique_lock lock(section);
    mPosted.wait(lock, [this] { return !mMessages.empty(); });
    return TakeLocked(fromFront);
}

uint32_t cJXMessageQueue::WaitPopType(bool fromFront) {
    for (;;) {
        // Type 0 is the plain pops' answer for an empty queue, so it is not returned here. With
        // types 0, 0, 5 queued, popping from the front discards two messages and returns 5.
        const uint32_t type = WaitPop(fromFront).type;
        if (type != 0)
            return type;
    }
}

uint32_t cJXMessageQueue::WaitPopFrontType() {
    return WaitPopType(true);
}

uint32_t cJXMessageQueue::WaitPopBackType() {
    return WaitPopType(false);
}

bool cJXMessageQueue::WaitPopFront(JXMessage& out) {
    out = WaitPop(true);
    return true;
}

bool cJXMessageQueue::WaitPopBack(JXMessage& out) {
    out = WaitPop(false);
    return true;
}

uint32_t cJXMessageQueue::GetCount() {
    cQLLock lock(&mLock);
    return mCount;
}

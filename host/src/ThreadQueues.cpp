/*
 * Maps thread ids to message queues under one lock, with the main thread using the MessageQueue
 * singleton instead. A thread's queue is made by its first CurrentQueue call and leaves the map in
 * ThreadMessagesEnded. Other threads get it from QueueOfThread as a shared pointer, which keeps it
 * alive past that point.
 */
#include "host/src/ThreadQueues.h"

#include <map>
#include <mutex>
#include <vector>

#include "host/Threads.h"
#include "host/src/BackendImpl.h"
#include "host/src/threads/ThreadTimers.h"

namespace host::detail {

namespace {

struct Queues {
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<MessageQueue>> byThread;
};

// Not destroyed at exit, so threads still running then can use it.
Queues& AllQueues() {
    static auto* queues = new Queues();
    return *queues;
}

}  // namespace

DWORD OwnerIdOfCurrentThread() {
    return IsMainThread() ? 0 : GetCurrentThreadId();
}

MessageQueue& CurrentQueue() {
    if (IsMainThread())
        return MessageQueue::Instance();
    auto& queues = AllQueues();
    std::lock_guard lock(queues.mutex);
    // The lookup inserts a null entry for a new thread. The returned reference holds until this
    // same thread calls ThreadMessagesEnded, the one place that erases entries.
    auto& queue = queues.byThread[GetCurrentThreadId()];
    if (queue == nullptr)
        queue = std::make_shared<MessageQueue>();
    return *queue;
}

bool HasOwnQueue() {
    if (IsMainThread())
        return false;
    auto& queues = AllQueues();
    std::lock_guard lock(queues.mutex);
    return queues.byThread.count(GetCurrentThreadId()) != 0;
}

std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId) {
    // Points to the singleton without owning it, so dropping the last copy deletes nothing.
    if (threadId == 0)
        return std::shared_ptr<MessageQueue>(std::shared_ptr<void>(), &MessageQueue::Instance());
    auto& queues = AllQueues();
    std::lock_guard lock(queues.mutex);
    const auto found = queues.byThread.find(threadId);
    return found != queues.byThread.end() ? found->second : nullptr;
}

void ThreadMessagesEnded() {
    if (IsMainThread())
        return;
    const DWORD id = GetCurrentThreadId();
    KillTimersOfThread(id);
    std::shared_ptr<MessageQueue> queue;
    {
        auto& queues = AllQueues();
        std::lock_guard lock(queues.mutex);
        const auto found = queues.byThread.find(id);
        if (found == queues.byThread.end())
            return;
        // Erased first, so new lookups find nothing. A sender already holding the pointer is still
        // answered, by End or by PostSent once the queue has ended.
        queue = found->second;
        queues.byThread.erase(found);
    }
    queue->End();
}

void WaitForIdleThreads() {
    // Waiting on a copy leaves the map lock free for threads that must make or end a queue
    // meanwhile. Queues made after the copy are not waited for.
    std::vector<std::shared_ptr<MessageQueue>> waiting;
    {
        auto& queues = AllQueues();
        std::lock_guard lock(queues.mutex);
        for (const auto& [id, queue] : queues.byThread)
            waiting.push_back(queue);
    }
    for (const auto& queue : waiting)
        queue->WaitUntilIdle();
}

void ResetThreadQueues() {
    auto& queues = AllQueues();
    std::lock_guard lock(queues.mutex);
    // The entries stay, as running threads may hold references to their queues.
    for (auto& [id, queue] : queues.byThread)
        queue->Clear();
}

}  // namespace host::detail

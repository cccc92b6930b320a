// Message queues of threads other than the main one. A thread gets one when it first reads messages
// or makes a window; it goes when the thread ends.
#pragma once

#include <memory>

#include "host/Win32Types.h"
#include "host/src/MessageQueue.h"

namespace host::detail {

// The calling thread's queue: the main queue on the main thread, else the thread's own (made now).
MessageQueue& CurrentQueue();
// Whether the calling thread (not the main one) has a queue of its own.
bool HasOwnQueue();
// The queue of a window's thread (0: the main thread's); null when that thread has ended.
std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId);
// The calling thread's id as windows record their owner: 0 for the main thread.
DWORD OwnerIdOfCurrentThread();
// Called as a thread made by CreateThread ends: its timers stop, its queue ends (senders are answered).
void ThreadMessagesEnded();
// Waits until every other thread with a queue waits for messages with none queued, or has ended.
void WaitForIdleThreads();
void ResetThreadQueues();

}  // namespace host::detail

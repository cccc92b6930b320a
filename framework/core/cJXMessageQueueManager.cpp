/*
 * Maps ids to queue pointers, and holds the service's lock for each operation on the map. Queues
 * are registered by callers or created here, and are treated alike afterwards: whoever removes an
 * entry decides whether the queue is deleted with it. The lock covers the map, not the use of a
 * queue after GetQueue has returned it, so a queue must not be deleted while someone still works
 * with it.
 */
#include "framework/core/cJXMessageQueueManager.h"

#include <new>

#include "framework/core/cJXMessageQueue.h"

bool cJXMessageQueueManager::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXMessageQueueManager)
        return Answer(out, static_cast<cIJXMessageQueueManager*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

bool cJXMessageQueueManager::Shutdown() {
    cQLLock lock(GetCriticalSection());
    return true;
}

bool cJXMessageQueueManager::GetQueue(uint32_t id, cIJXMessageQueue** out) {
    cQLLock lock(GetCriticalSection());
    auto found = mQueues.find(id);
    *out = found != mQueues.end() ? found->second : nullptr;
    return found != mQueues.end();
}

bool cJXMessageQueueManager::AddQueue(uint32_t id, cIJXMessageQueue* queue) {
    cQLLock lock(GetCriticalSection());
    // emplace keeps an existing entry as it is, so a refused queue stays with the caller.
    return mQueues.emplace(id, queue).second;
}

bool cJXMessageQueueManager::CreateQueue(uint32_t id) {
    cQLLock lock(GetCriticalSection());
    // Tested before the allocation, since a queue made for a taken id would end up with no entry.
    if (mQueues.count(id) != 0)
        return false;
    auto* queue = new (std::nothrow) cJXMessageQueue();
    if (queue == nullptr)
        return false;
    mQueues.emplace(id, queue);
    return true;
}

bool cJXMessageQueueManager::RemoveQueue(cIJXMessageQueue* queue, bool deleteQueue) {
    cQLLock lock(GetCriticalSection());
    for (auto entry = mQueues.begin(); entry != mQueues.end(); ++entry) {
        if (entry->second == queue) {
            // The erased iterator is no longer valid, so the walk must end here. A queue held
            // under ids 3 and 7 loses only 3.
            mQueues.erase(entry);
            if (deleteQueue)
                delete queue;
            return true;
        }
    }
    return false;
}

bool cJXMessageQueueManager::RemoveQueueById(uint32_t id, bool deleteQueue) {
    cQLLock lock(GetCriticalSection());
    auto found = mQueues.find(id);
    if (found == mQueues.end())
        return false;
    cIJXMessageQueue* queue = found->second;
    mQueues.erase(found);
    if (deleteQueue)
        delete queue;
    return true;
}

bool cJXMessageQueueManager::RemoveAllQueues(bool deleteQueues) {
    cQLLock lock(GetCriticalSection());
    if (deleteQueues) {
        for (auto& [id, queue] : mQueues)
            delete queue;
    }
    mQueues.clear();
    return true;
}

uint32_t cJXMessageQueueManager::GetQueueCount() {
    cQLLock lock(GetCriticalSection());
    return static_cast<uint32_t>(mQueues.size());
}

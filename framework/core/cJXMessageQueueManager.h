// The message-queue manager: a framework service that keeps message queues under 32-bit ids. The
// map does not own the queues: they are deleted only when a removal asks for it, or by their owner.
#pragma once

#include <map>

#include "framework/core/cIJXMessageQueue.h"
#include "framework/core/cJXSystemService.h"

class cIJXMessageQueueManager : public cIJXUnknown {
public:
    // Stores the queue of the id (null when none) without adding a reference; true when found.
    virtual bool GetQueue(uint32_t id, cIJXMessageQueue** out) = 0;
    // False when the id is taken.
    virtual bool AddQueue(uint32_t id, cIJXMessageQueue* queue) = 0;
    // A new empty queue under the id; false when the id is taken.
    virtual bool CreateQueue(uint32_t id) = 0;
    // The first entry, in id order, that holds the queue; false when none does.
    virtual bool RemoveQueue(cIJXMessageQueue* queue, bool deleteQueue) = 0;
    virtual bool RemoveQueueById(uint32_t id, bool deleteQueue) = 0;
    virtual bool RemoveAllQueues(bool deleteQueues) = 0;
    virtual uint32_t GetQueueCount() = 0;

protected:
    ~cIJXMessageQueueManager() = default;
};

constexpr int32_t kMessageQueueManagerServiceId = 0;

class cJXMessageQueueManager : public cJXSystemService, public cIJXMessageQueueManager {
public:
    cJXMessageQueueManager() : cJXSystemService(kMessageQueueManagerServiceId) {}
    cJXMessageQueueManager(const cJXMessageQueueManager&) = delete;
    cJXMessageQueueManager& operator=(const cJXMessageQueueManager&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    // Waits for an operation in progress on another thread; the queues stay registered.
    bool Shutdown() override;

    bool GetQueue(uint32_t id, cIJXMessageQueue** out) override;
    bool AddQueue(uint32_t id, cIJXMessageQueue* queue) override;
    bool CreateQueue(uint32_t id) override;
    bool RemoveQueue(cIJXMessageQueue* queue, bool deleteQueue) override;
    bool RemoveQueueById(uint32_t id, bool deleteQueue) override;
    bool RemoveAllQueues(bool deleteQueues) override;
    uint32_t GetQueueCount() override;

private:
    std::map<uint32_t, cIJXMessageQueue*> mQueues;
};

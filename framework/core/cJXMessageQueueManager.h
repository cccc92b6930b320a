// The message-queue manager and the message server: framework facilities for messages of four
// 32-bit words. The game's own objects talk through the Commander broadcast instead.
#pragma once

#include "framework/core/cJXSystemService.h"

class cIJXMessageQueueManager : public cIJXUnknown {
protected:
    ~cIJXMessageQueueManager() = default;
};

constexpr int32_t kMessageQueueManagerServiceId = 0;

class cJXMessageQueueManager : public cJXSystemService, public cIJXMessageQueueManager {
public:
    cJXMessageQueueManager() : cJXSystemService(kMessageQueueManagerServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

class cJXMessageServer : public cQLUnknown {
public:
    bool QueryInterface(uint32_t id, void** out) override;
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
};

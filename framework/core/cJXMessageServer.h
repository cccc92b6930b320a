// The message server: targets register for message types; a sent message is handed at once to every
// target of its type, a posted one waits in the server's queue until the server is pumped. The server
// holds no reference on its targets: a target removes itself before it goes.
#pragma once

#include <list>
#include <unordered_map>

#include "framework/core/JXMessage.h"
#include "framework/core/cIJXUnknown.h"
#include "framework/core/cJXMessageQueue.h"
#include "framework/core/cQLCriticalSection.h"

class cIJXMessageServer : public cIJXUnknown {
public:
    virtual bool SendMessage(const JXMessage* message) = 0;
    // At the back of the waiting messages when `toBack`, else before them.
    virtual bool PostMessage(const JXMessage* message, bool toBack) = 0;
    virtual bool AddTarget(cIJXMessageTarget* target, uint32_t type) = 0;
    virtual bool RemoveTarget(cIJXMessageTarget* target, uint32_t type) = 0;
    virtual ~cIJXMessageServer() = default;
    // Delivers the posted messages, and those the targets post meanwhile, on the calling thread.
    virtual bool PumpMessages(uint32_t unused) = 0;
};

class cJXMessageServer : public cIJXMessageServer {
public:
    cJXMessageServer();
    cJXMessageServer(const cJXMessageServer&) = delete;
    cJXMessageServer& operator=(const cJXMessageServer&) = delete;
    ~cJXMessageServer() override = default;

    bool QueryInterface(uint32_t id, void** out) override;
    // The server has no count: a member of the framework object, never deleted through its interface.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    bool SendMessage(const JXMessage* message) override;
    bool PostMessage(const JXMessage* message, bool toBack) override;
    bool AddTarget(cIJXMessageTarget* target, uint32_t type) override;
    bool RemoveTarget(cIJXMessageTarget* target, uint32_t type) override;
    bool PumpMessages(uint32_t unused) override;

    // Types that have at least one target.
    uint32_t GetTypeCount();

private:
    // A target removed while a delivery runs is only marked, so that the delivery walking its list
    // never meets a freed entry; the marked entries go when the outermost delivery ends.
    struct Registration {
        cIJXMessageTarget* target;
        bool removed;
    };
    using TargetList = std::list<Registration>;

    void Purge();
    static bool HasLiveTarget(const TargetList& targets);

    cQLCriticalSection mLock;
    cJXMessageQueue mPostQueue;
    std::unordered_map<uint32_t, TargetList> mTargets;
    // Deliveries running now (a target may send from inside DoMessage).
    uint32_t mDeliveryDepth = 0;
};

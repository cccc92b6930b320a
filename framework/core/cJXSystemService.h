// The base implementation of a system service: a service id, a running flag and a critical section
// of its own. Init and Shutdown are left to each service.
#pragma once

#include "framework/core/cIJXSystemService.h"
#include "framework/core/cQLCriticalSection.h"
#include "framework/core/cQLUnknown.h"

class cJXSystemService : public cIJXSystemService, public cQLUnknown, public cQLThreadSafeObject {
public:
    explicit cJXSystemService(int32_t serviceId) : mServiceId(serviceId) {}

    // 108 gives the service, 1 its cQLUnknown part.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    // Deletes the service at 0; services embedded in another object override this.
    uint32_t Release() override { return cQLUnknown::Release(); }

    int32_t GetServiceID() override { return mServiceId; }
    bool IsServiceRunning() override { return mRunning; }
    void SetServiceRunning(bool running) override { mRunning = running; }
    bool Notify(uint32_t) override { return true; }
    bool Suspend() override { return true; }
    bool Resume() override { return true; }
    bool OnTick(uint32_t) override { return true; }
    void Install() override {}

    // The list holds services as cIJXSystemService pointers.
    cIJXSystemService* AsService() { return this; }

protected:
    int32_t mServiceId;
    bool mRunning = false;
};

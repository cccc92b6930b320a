// A framework service: started, ticked from the idle loop and stopped by the framework.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXSystemService : public cIJXUnknown {
public:
    virtual int32_t GetServiceID() = 0;
    virtual bool IsServiceRunning() = 0;
    virtual void SetServiceRunning(bool running) = 0;
    // True when the service started.
    virtual bool Init() = 0;
    // True when the notification was handled without failure.
    virtual bool Notify(uint32_t code) = 0;
    virtual bool Suspend() = 0;
    virtual bool Resume() = 0;
    virtual bool OnTick(uint32_t pass) = 0;
    virtual void Install() = 0;
    // True when the service stopped.
    virtual bool Shutdown() = 0;

protected:
    ~cIJXSystemService() = default;
};

// The plug-in manager: plug-ins listed in ini files in the plug-in folder. It never enters the
// framework's service list, so plug-ins run only when an application adds the manager to its own.
#pragma once

#include "framework/core/cJXSystemService.h"

class cIJXPlugInManager : public cIJXUnknown {
protected:
    ~cIJXPlugInManager() = default;
};

constexpr int32_t kPlugInManagerServiceId = 5000000;

class cJXPlugInManager : public cJXSystemService, public cIJXPlugInManager {
public:
    cJXPlugInManager() : cJXSystemService(kPlugInManagerServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// The sound system (service 500000). The framework constructor creates it; its shut-down deletes it.
#pragma once

#include "framework/core/cJXSystemService.h"

class cIJXSndSys : public cIJXUnknown {
public:
    // The sound system's first operation: deleted through it by the framework's shut-down.
    virtual ~cIJXSndSys() = default;
};

constexpr int32_t kSoundSystemServiceId = 500000;

class cJXSndSys : public cIJXSndSys, public cJXSystemService {
public:
    cJXSndSys() : cJXSystemService(kSoundSystemServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // Owned by the framework, which deletes it at shut-down.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    cIJXSystemService* GetServicePart() { return this; }
};

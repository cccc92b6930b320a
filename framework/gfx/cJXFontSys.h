// The font system: shared fonts by face, size, style and colour for every window (service 1100000).
#pragma once

#include "framework/core/cJXSystemService.h"

class cIJXFontSys : public cIJXUnknown {
protected:
    ~cIJXFontSys() = default;
};

constexpr int32_t kFontSystemServiceId = 1100000;

class cJXFontSys : public cIJXFontSys, public cJXSystemService {
public:
    cJXFontSys() : cJXSystemService(kFontSystemServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

// The component host: creates objects by class id from component libraries. Class id 1000 names the
// framework itself.
// Stand-in: no component library is loaded, so the framework's service getters fall back to the
// services built into the framework object; the component registry's libraries replace them.
#pragma once

#include "framework/core/cJXSystemService.h"

class cIJXCOM {
public:
    virtual bool GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) = 0;

protected:
    ~cIJXCOM() = default;
};

constexpr int32_t kComponentHostServiceId = 10000000;

class cJXCOMW95 : public cIJXCOM, public cJXSystemService {
public:
    cJXCOMW95() : cJXSystemService(kComponentHostServiceId) {}

    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    bool GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) override;
};

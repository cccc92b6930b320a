// The component host: learns from the plug-in ini files which component libraries exist, records the
// classes each offers (the highest version of a class wins; among equal versions the first library
// registered keeps it), and creates objects by class id, from a library, from the framework itself
// (class id 1000) or from the program's own classes. The library operations are left to the platform
// form. The framework does not start it: an application that wants components adds it to its services.
#pragma once

#include <map>

#include "framework/core/cIJXCOM.h"
#include "framework/core/cJXSystemService.h"

constexpr int32_t kComponentHostServiceId = 10000000;

class cJXCOM : public cIJXCOM, public cJXSystemService {
public:
    cJXCOM() : cJXSystemService(kComponentHostServiceId) {}
    cJXCOM(const cJXCOM&) = delete;
    cJXCOM& operator=(const cJXCOM&) = delete;

    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    // Registers the libraries and connects the program's own director to this host.
    bool Init() override;
    // Unloads every library that has no live object left; the framework frees the rest once the
    // services made from them are gone.
    bool Shutdown() override;

    bool GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) override;
    void FreeUnusedModules() override;
    bool NewClassID(uint32_t* out) override;
    bool RegisterModules() override;
    void UnloadAllModules() override;

    // Records a library named by a plug-in, once per path, with the classes it offers.
    void RegisterModule(const cQLString& path);
    // The library that offers the class, or null.
    const ComponentModule* FindClassModule(uint32_t classId);
    const ComponentModule* FindModule(const cQLString& path);

    // The seconds field of a class id: bits 0 to 28; the random bits sit above.
    static constexpr uint32_t kClassIdSecondsMask = 0x1FFFFFFF;
    static constexpr uint32_t kClassIdRandomShift = 29;

protected:
    struct ClassRegistration {
        uint32_t version;
        ComponentModule* module;
    };

    static void RegisterClassCallback(uint32_t classId, uint32_t version, void* userData);

    std::map<uint32_t, ClassRegistration> mClasses;
    // By path, byte-wise.
    std::map<cQLString, ComponentModule> mModules;
    // The library whose classes are being recorded.
    ComponentModule* mCurrentModule = nullptr;
};

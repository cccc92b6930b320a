// The component host as modules reach it, the host's record of one component library, and the four
// entry points that every module exports.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "host/Win32Types.h"

// The host's record of one component library.
struct ComponentModule {
    bool loaded = false;
    // As the plug-in ini file gives it.
    cQLString path;
    // Of the last load; kept after an unload and read only after the next load.
    HMODULE handle = nullptr;
};

class cIJXCOM {
public:
    // A new object of the class, answering the interface, with one reference.
    virtual bool GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) = 0;
    // Unloads every loaded library that says it can go.
    virtual void FreeUnusedModules() = 0;
    // A new class id made from the time and random bits; false for a null pointer.
    virtual bool NewClassID(uint32_t* out) = 0;
    // Records every library that the plug-ins list and the classes it offers.
    virtual bool RegisterModules() = 0;
    virtual void RegisterModuleClasses(ComponentModule& module) = 0;
    virtual bool GetClassObjectFromModule(ComponentModule& module, uint32_t classId, uint32_t interfaceId,
                                          void** out) = 0;
    virtual void UnloadAllModules() = 0;
    virtual bool LoadModule(ComponentModule& module) = 0;
    virtual void UnloadModule(ComponentModule& module) = 0;
    // True when the library is not loaded, or does not say that it must stay.
    virtual bool CanUnloadModule(ComponentModule& module) = 0;

protected:
    ~cIJXCOM() = default;
};

// The section of the plug-in ini files whose keys name component libraries.
constexpr char kComponentSection[] = "JXCOMDll";

// The entry points of a module, exported by these names.
using JXDllClassCallback = void (*)(uint32_t classId, uint32_t version, void* userData);
using JXDllInitializeCOMFunction = bool (*)(cIJXCOM* host, const char* modulePath);
using JXDllGetClassObjectFunction = bool (*)(uint32_t classId, uint32_t interfaceId, void** out);
using JXDllCanUnloadNowFunction = bool (*)();
using JXDllEnumClassObjectsFunction = void (*)(JXDllClassCallback callback, void* userData);
constexpr char kJXDllInitializeCOM[] = "JXDllInitializeCOM";
constexpr char kJXDllGetClassObject[] = "JXDllGetClassObject";
constexpr char kJXDllCanUnloadNow[] = "JXDllCanUnloadNow";
constexpr char kJXDllEnumClassObjects[] = "JXDllEnumClassObjects";

// The four functions every module exports by name, each handing on to the module's component director:
// a component library defines them once with JX_COMPONENT_ENTRY_POINTS, the program too. Linux loads
// by name only, so the entry points have no ordinals.
#pragma once

#include "framework/core/cIJXCOM.h"
#include "framework/core/cQLCOMDllDirector.h"

#define JX_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))

// `director` is an expression giving the module's cQLCOMDllDirector.
#define JX_COMPONENT_ENTRY_POINTS(director)                                                            \
    JX_COMPONENT_EXPORT bool JXDllInitializeCOM(cIJXCOM* host, const char* modulePath) {               \
        return (director).InitializeCOM(host, modulePath);                                             \
    }                                                                                                  \
    JX_COMPONENT_EXPORT bool JXDllGetClassObject(uint32_t classId, uint32_t interfaceId, void** out) { \
        return (director).GetClassObject(classId, interfaceId, out);                                   \
    }                                                                                                  \
    JX_COMPONENT_EXPORT bool JXDllCanUnloadNow() {                                                     \
        return (director).CanUnloadNow();                                                              \
    }                                                                                                  \
    JX_COMPONENT_EXPORT void JXDllEnumClassObjects(JXDllClassCallback callback, void* userData) {      \
        (director).EnumClassObjects(callback, userData);                                               \
    }

// What the sample component libraries offer the tests. Version 1 and version 2 are built from the same
// source; both offer the sample object, version 1 also a service and a game-command factory.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

constexpr uint32_t kSampleObjectClassId = 0x5A3C0001;
constexpr uint32_t kSampleServiceClassId = 0x5A3C0002;
constexpr uint32_t kSampleFactoryClassId = 0x5A3C0003;
constexpr uint32_t kIID_cIJXSampleObject = 0x5A3C1000;
// The service's id sits above the plug-in manager's, so the list stops it after the manager.
constexpr int32_t kSampleServiceId = 6000000;
// The command the sample factory handles.
constexpr uint32_t kSampleCommand = 77;

class cIJXSampleObject : public cIJXUnknown {
public:
    // The version of the library that made the object.
    virtual uint32_t GetLibraryVersion() = 0;

protected:
    ~cIJXSampleObject() = default;
};

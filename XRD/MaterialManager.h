// The material manager of a 3D device: Direct3D materials made by name.
//
// Stand-in: no materials yet; the built-in colour names and the textured materials come with the
// textures and materials.
#pragma once

#include "XRD/XRDResult.h"

class Device3D;

class MaterialManager {
public:
    explicit MaterialManager(Device3D* device) : mDevice(device) {}

    // Before and after a display switch.
    void ReleaseAll() {}
    XRDResult RestoreAll() { return XRD_OK; }
    Device3D* GetDevice() const { return mDevice; }

private:
    Device3D* mDevice;
};

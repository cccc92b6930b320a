// A render object that belongs to one 3D device.
#pragma once

#include "XRD/objects/RenderObject.h"

class Device3D;

class ConcreteRenderObject : public RenderObject {
public:
    explicit ConcreteRenderObject(Device3D* device) : mDevice(device) {}
    Device3D* GetDevice() const { return mDevice; }

protected:
    ~ConcreteRenderObject() override = default;

private:
    Device3D* mDevice;
};

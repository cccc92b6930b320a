#include "view/lighting/RoomLampLights.h"

#include "XRD/device/Device3D.h"
#include "XRD/lights/Light.h"
#include "sim/world/RoomManager.h"

namespace {

// Holds one reference of each light besides the device's table; the lights outlive a device that goes
// first, and are given back when another device is asked for or the program ends.
struct LampLights {
    Device3D* device = nullptr;
    Light* lights[RoomManager::kLightCount] = {};

    void Forget() {
        for (Light*& light : lights) {
            if (light != nullptr)
                light->Release();
            light = nullptr;
        }
    }
    ~LampLights() { Forget(); }
};

bool InTable(const Device3D* device, const Light* light) {
    for (int32_t i = 0; i < device->GetLightCount(); ++i) {
        if (device->GetLight(i) == light)
            return true;
    }
    return false;
}

LampLights& Lamps() {
    static LampLights lamps;
    return lamps;
}

}  // namespace

Light* RoomLampLight(Device3D* device, int32_t slot) {
    if (device == nullptr || slot < 0 || slot >= RoomManager::kLightCount)
        return nullptr;
    LampLights& lamps = Lamps();
    // A light the device's table does not hold belongs to an earlier device at the same address.
    Light* const held = lamps.lights[slot];
    if (lamps.device != device || (held != nullptr && !InTable(device, held))) {
        lamps.Forget();
        lamps.device = device;
    }
    Light*& light = lamps.lights[slot];
    if (light == nullptr && device->CreateParallelPointLight(&light, false) != XRD_OK)
        light = nullptr;
    return light;
}

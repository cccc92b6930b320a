// The lights of the rooms' lamp slots: parallel point lights of the 3D device, kept in its table, made
// on first use and shared by every room that uses the slot.
#pragma once

#include <cstdint>

class Device3D;
class Light;

// The light of a lamp slot (0 to 5) on `device`; null without a device, for a slot out of range, or
// when the device cannot make one. A device other than the last one asked gets lights of its own.
Light* RoomLampLight(Device3D* device, int32_t slot);

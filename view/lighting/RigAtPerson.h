// The lighting rig placed at a person as the person is drawn: the animator calls back with the person's
// place and light level, and the rig's lights follow into the people's viewport.
#pragma once

struct Vector3;
class LightingRig;
class Viewport3D;
class cAnimDeviceSub;

struct RigAtPerson {
    LightingRig* rig;
    Viewport3D* viewport;
    const cAnimDeviceSub* camera;
};

// The animator's light placing callback; `data` is a RigAtPerson.
void PlaceRigAtPerson(void* data, const Vector3& at, float intensity);
// The animator's light removing callback: the rig's lights and lamps leave the viewport and its ambient
// is restored.
void TakeRigFromPerson(void* data);

/*
 * Stores a person's place and light level in the rig before UpdateLights places and attaches its
 * lights; the second callback detaches it from the same struct's viewport.
 */
#include "view/lighting/RigAtPerson.h"

#include "view/lighting/LightingRig.h"

void PlaceRigAtPerson(void* data, const Vector3& at, float intensity) {
    auto* placing = static_cast<RigAtPerson*>(data);
    placing->rig->SetPosition(at);
    placing->rig->SetIntensity(intensity);
    placing->rig->UpdateLights(placing->viewport, placing->camera);
}

void TakeRigFromPerson(void* data) {
    auto* placing = static_cast<RigAtPerson*>(data);
    (void)placing->rig->DetachFromViewport(placing->viewport);
}

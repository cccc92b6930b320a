/*
 * Routes sound requests through one replaceable pointer that is never deleted here, so an
 * installed player must stay alive until another, or null, takes its place.
 */
#include "sim/object/ObjectSounds.h"

namespace {

class SilentSounds final : public ObjectSounds {
public:
    int16_t PlayById(iResFile*, int32_t, bool, int32_t, int32_t) override { return 0; }
    void StopByOwner(int32_t) override {}
};

SilentSounds gSilentSounds;
ObjectSounds* gObjectSounds = nullptr;

}  // namespace

ObjectSounds& GetObjectSounds() {
    return gObjectSounds != nullptr ? *gObjectSounds : gSilentSounds;
}

void SetObjectSounds(ObjectSounds* sounds) {
    gObjectSounds = sounds;
}

/*
 * Hands out one replaceable provider of sprite sets, which is not owned. A release through the
 * getter reaches whichever provider is installed then, not the one that acquired the set.
 */
#include "sim/object/ObjectSpriteSets.h"

namespace {

class NoSpriteSets final : public ObjectSpriteSets {
public:
    SpriteSet* Acquire(iResFile*) override { return nullptr; }
    void Release(SpriteSet*) override {}
};

NoSpriteSets gNoSpriteSets;
ObjectSpriteSets* gObjectSpriteSets = nullptr;

}  // namespace

ObjectSpriteSets& GetObjectSpriteSets() {
    return gObjectSpriteSets != nullptr ? *gObjectSpriteSets : gNoSpriteSets;
}

void SetObjectSpriteSets(ObjectSpriteSets* sets) {
    gObjectSpriteSets = sets;
}

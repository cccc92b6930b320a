// The sprite sets object definitions hold: one per object file, shared by every definition from that
// file. The game installs the house view's cache; until then, as in tools and tests, definitions hold
// none.
#pragma once

class iResFile;
class SpriteSet;

class ObjectSpriteSets {
public:
    virtual ~ObjectSpriteSets() = default;

    // The set of that file, with one more reference; null for a null file.
    virtual SpriteSet* Acquire(iResFile* file) = 0;
    // Drops one reference; null is ignored.
    virtual void Release(SpriteSet* set) = 0;
};

// The installed sets, else none.
ObjectSpriteSets& GetObjectSpriteSets();
// Null goes back to none.
void SetObjectSpriteSets(ObjectSpriteSets* sets);

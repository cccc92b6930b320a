// One shared sprite set per object resource file, counted by reference: every loaded definition
// holds one reference to the set of its file.
#pragma once

#include <cstdint>

#include "sim/object/ObjectSpriteSets.h"

class iResFile;
class SpriteSet;

class SpriteSetCache {
public:
    // The set of that file, created on first use; each call adds a reference. Null for a null file.
    static SpriteSet* Acquire(iResFile* file);
    // Drops one reference and destroys the set at 0.
    static void Release(SpriteSet* set);
    // At program exit: forgets the list; sets still referenced are freed with it.
    static void Clear();
    static int32_t Count();
    // The cache as the object definitions reach it, for the game to install.
    static ObjectSpriteSets& ForObjectDefinitions();
};

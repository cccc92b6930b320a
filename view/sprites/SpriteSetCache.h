// One shared sprite set per object resource file, counted by use: every loaded definition holds one
// use of the set of its file. Files that are the same file (open, same path whatever its case) share.
#pragma once

#include <cstdint>

#include "sim/object/ObjectSpriteSets.h"

class iResFile;
class SpriteSet;

class SpriteSetCache {
public:
    // The set of that file with one more use; a new, unloaded set over the file (borrowed, never
    // closed) on first use. Null for a null file.
    static SpriteSet* Acquire(iResFile* file);
    // One use less; the set is deleted when its last use goes. Sets the cache does not hold are left
    // alone.
    static void Release(SpriteSet* set);
    // At program exit: deletes every set still held.
    static void Clear();
    static int32_t Count();
    static int32_t GetUseCount(const SpriteSet* set);
    // The cache as the object definitions reach it, for the game to install.
    static ObjectSpriteSets& ForObjectDefinitions();
};

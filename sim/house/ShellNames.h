// The names of the scenario shell's files and folders, by index: where the game world and the house
// find the scenario's parts.
#pragma once

#include <cstdint>

#include "resfile/base/PString.h"

// The shell-name table: null for an index without a name.
const char* ShellNameCString(int16_t index);
// At most size - 1 characters; empty when there is no name.
void CopyShellNameCString(int16_t index, char* buffer, int32_t size);
void GetShellName(int16_t index, PStr out);
// The name as a length-prefixed string. A value rather than a shared buffer, so one call's result
// is never overwritten by the next.
struct ShellNameString {
    uint8_t text[256];
    operator ConstPStr() const { return text; }
};
ShellNameString ShellName(int16_t index);

// Shell-name indexes the game uses.
enum ShellNameIndex : int16_t {
    kShellTextures = 1,
    kShellAnimations = 2,
    kShellSprites = 3,
    kShellGlobalFolder = 5,
    kShellObjectFolder = 6,
    kShellObjectErrors = 7,
    kShellTools = 9,
    kShellBehavior = 10,
    kShellPalette = 11,
    kShellSounds = 14,
    kShellWalls = 15,
    kShellFloors = 16,
    kShellNeighborhood = 17,
    kShellLights = 18,
};

// Object-definition ('OBJD') resources: their swap function and the upgrade of old versions.
#pragma once

#include "resfile/base/MacHandle.h"

#include <cstdint>

class iResFile;

constexpr int32_t kObjdCurrentVersion = 136;
// The oldest version an upgrade knows; a definition of any other version than these is damaged.
constexpr int32_t kObjdOldestVersion = 133;

// Reverses the integer fields of the first 84 bytes; a shorter resource is swapped as far as whole
// fields reach and no further.
void ObjdSwapProc(void* data, int32_t size);
// Brings a loaded definition to the current version; 1 when it changed it.
uint8_t UpgradeObjectDefinition(iResFile* file, MacHandle* handle);

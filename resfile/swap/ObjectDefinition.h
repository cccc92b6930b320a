// Object-definition ('OBJD') resources: their swap function and the upgrade of old versions.
#pragma once

#include "resfile/base/MacHandle.h"

#include <cstdint>

class iResFile;

constexpr int32_t kObjdCurrentVersion = 136;
// The oldest version an upgrade knows; a definition of any other version than these is damaged.
constexpr int32_t kObjdOldestVersion = 133;
// The bytes of a current definition.
constexpr int32_t kObjdCurrentSize = 160;

// Reverses the integer fields of the first 84 bytes; a shorter resource is swapped as far as whole
// fields reach and no further.
void ObjdSwapProc(void* data, int32_t size);
// Whether a definition of `version` can be read: the current one or one an upgrade knows.
bool IsKnownObjectDefinitionVersion(int32_t version);
// Brings a loaded definition of a known older version to the current one, in memory: 1 when it
// changed it. A read-only file's definitions and unknown versions are left alone (0). Nothing is
// written; a longer definition keeps its bytes past the current layout.
uint8_t UpgradeObjectDefinition(iResFile* file, MacHandle* handle);

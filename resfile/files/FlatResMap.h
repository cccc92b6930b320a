// The resource map of an open resource-fork image, shared by every FlatResFile on that open file.
#pragma once

#include "resfile/base/MacHandle.h"

#include <cstdint>
#include <vector>

struct FlatResMap {
    FlatResMap* next;
    uint32_t serial;
    int32_t typeCount;
    MacHandle* map;     // the stored map from its type entries on, bytes as stored
    int32_t refStart;   // first reference entry in `map`
    int32_t nameStart;  // the name list in `map`
    int32_t dataOffset;
    int32_t useCount;
    // The loaded handle of each reference entry. The stored entries keep their own bytes: their
    // 4-byte reserved field cannot hold a pointer.
    std::vector<MacHandle*> loaded;
};

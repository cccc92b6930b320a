// One line of the resource manager's table: a resource (its type, the file that holds it and its
// attribute text) or a reference that makes one id stand for another.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"

// The type of a reference entry.
constexpr int32_t kResRefType = 80040;

struct cJXResEntry {
    int32_t id = 0;    // a resource's own id; for a reference, the id it stands for
    int32_t type = 0;  // kResRefType for a reference
    cQLString location;
    int32_t offset = -1;  // -1: the whole file
    int32_t size = -1;
    cQLString attribute;

    bool IsReference() const { return type == kResRefType; }
};

// The registry of resource types and their swap functions. Code that loads a type passes the swap
// function itself; the table records the pairing and names the types for tools.
#pragma once

#include "resfile/swap/ByteSwap.h"

#include <cstdint>

struct ResTypeInfo {
    const char* constantName;
    uint32_t type;
    SwapProc swap;
    const char* description;
};

// 24 rows and one all-zero row.
extern const ResTypeInfo kResTypeTable[25];

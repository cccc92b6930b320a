// Tree ids and their scopes. An id names a primitive below 256; above, the id alone decides which
// behaviour file holds the tree.
#pragma once

#include "resfile/base/PString.h"

#include <cstdint>

enum TreeScope : int16_t {
    kScopePrimitive = 0,
    kScopeGlobal = 1,      // 256-4095, the global behaviour file
    kScopePrivate = 2,     // 4096-8191, the object's own file
    kScopeSemiGlobal = 3,  // 8192-30000, the file shared by a family of objects
};

constexpr int16_t kFirstGlobalTreeId = 256;
constexpr int16_t kFirstPrivateTreeId = 4096;
constexpr int16_t kFirstSemiGlobalTreeId = 8192;
constexpr int16_t kLastTreeId = 30000;

// 0 for primitives, negative ids and ids above 30000.
int16_t ScopeOfTreeId(int16_t treeId);
// First and last id of a scope; 0 for any other scope number (primitives included).
int16_t ScopeBaseId(int16_t scope);
int16_t ScopeLastId(int16_t scope);
// "Primitives", "Global", "Private", "Semi-global" or "unknown".
void ScopeName(int16_t scope, PStr out);

/*
 * Maps tree ids to scopes by range, and scopes back to their first and last ids and a display
 * name, all from the limits in the header.
 */
#include "sim/tree/TreeScope.h"

int16_t ScopeOfTreeId(int16_t treeId) {
    if (treeId < 0 || treeId > kLastTreeId) {
        return kScopePrimitive;
    }
    // Ranges are tested from the highest start down, so one comparison each is enough: 5000 fails
    // 8192, passes 4096 and is private.
    if (treeId >= kFirstSemiGlobalTreeId) {
        return kScopeSemiGlobal;
    }
    if (treeId >= kFirstPrivateTreeId) {
        return kScopePrivate;
    }
    if (treeId >= kFirstGlobalTreeId) {
        return kScopeGlobal;
    }
    return kScopePrimitive;
}

int16_t ScopeBaseId(int16_t scope) {
    switch (scope) {
        case kScopeGlobal:
            return kFirstGlobalTreeId;
        case kScopePrivate:
            return kFirstPrivateTreeId;
        case kScopeSemiGlobal:
            return kFirstSemiGlobalTreeId;
        default:
            return 0;
    }
}

int16_t ScopeLastId(int16_t scope) {
    switch (scope) {
        case kScopeGlobal:
            // One below the next scope's start: 4096 - 1 gives 4095.
            return kFirstPrivateTreeId - 1;
        case kScopePrivate:
            return kFirstSemiGlobalTreeId - 1;
        case kScopeSemiGlobal:
            return kLastTreeId;
        default:
            return 0;
    }
}

void ScopeName(int16_t scope, PStr out) {
    static const char* const kNames[] = {"Primitives", "Global", "Private", "Semi-global"};
    CopyCStrToPStr255(scope >= 0 && scope <= 3 ? kNames[scope] : "unknown", out);
}

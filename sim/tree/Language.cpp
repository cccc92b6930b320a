/*
 * Supplies the defaults a concrete language may override.
 */
#include "sim/tree/Language.h"

// Although pure virtual, the destructor needs a body because derived destructors call it.
Language::~Language() = default;

bool Language::IsTrueOnly(const BehaviorTreeNode*) {
    return false;
}

const ResTypeInfo* Language::GetTreeResType() {
    return nullptr;
}

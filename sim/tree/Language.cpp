#include "sim/tree/Language.h"

Language::~Language() = default;

bool Language::AlwaysTrue(const BehaviorTreeNode*) {
    return false;
}

const ResTypeInfo* Language::GetResType() {
    return nullptr;
}

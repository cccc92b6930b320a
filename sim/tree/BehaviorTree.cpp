#include "sim/tree/BehaviorTree.h"

#include "resfile/base/TypeCode.h"

#include <cstring>

bool BehaviorTreeFits(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < kBehaviorHeaderSize) {
        return false;
    }
    BehaviorTreeHeader header;
    std::memcpy(&header, data, sizeof header);
    return header.marker < 0 && header.nodeCount >= 0 &&
           header.nodeCount <= (size - kBehaviorHeaderSize) / kBehaviorNodeSize;
}

const ResTypeInfo* BehaviorResTypeInfo() {
    for (const ResTypeInfo* row = kResTypeTable; row->type != 0; ++row) {
        if (row->type == TypeCode("BHAV")) {
            return row;
        }
    }
    return nullptr;
}

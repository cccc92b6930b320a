/*
 * Checks that a tree's bytes can be read as a current-form header plus nodes, and finds the
 * resource type row for trees. BehaviorTreeFits is the yes-or-no form of BehaviorTreeFault, so the
 * two cannot disagree.
 */
#include "sim/tree/BehaviorTree.h"

#include "resfile/base/TypeCode.h"

#include <cstring>

bool BehaviorTreeFits(const uint8_t* data, int32_t size) {
    return BehaviorTreeFault(data, size).empty();
}

std::string BehaviorTreeFault(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < kBehaviorHeaderSize) {
        return "it is shorter than its " + std::to_string(kBehaviorHeaderSize) + "-byte header";
    }
    // The size test has to come first, as this reads the whole header. Copying avoids relying on
    // the alignment of `data`.
    BehaviorTreeHeader header;
    std::memcpy(&header, data, sizeof header);
    if (header.marker >= 0) {
        return "it is not in the current form (its first word is " + std::to_string(header.marker) + ")";
    }
    // With 12-byte header and nodes, 36 bytes hold (36 - 12) / 12 = 2 nodes, so a count of 3
    // fails. Spare bytes after the last node are accepted.
    if (header.nodeCount < 0 || header.nodeCount > (size - kBehaviorHeaderSize) / kBehaviorNodeSize) {
        return "its node count " + std::to_string(header.nodeCount) + " runs past its " + std::to_string(size) +
               " bytes";
    }
    return std::string();
}

const ResTypeInfo* BehaviorResTypeInfo() {
    // A row of type 0 ends the table.
    for (const ResTypeInfo* row = kResTypeTable; row->type != 0; ++row) {
        if (row->type == TypeCode("BHAV")) {
            return row;
        }
    }
    return nullptr;
}

/*
 * Tells the two forms apart by the sign of the first 16-bit value, negative being the marker, and
 * accepts a count only if that many whole nodes fit in the remaining bytes.
 */
#include "editor/diagrams/TreeHeader.h"

#include <cstring>

#include "sim/tree/BehaviorTree.h"

bool ReadTreeHeader(const uint8_t* data, int32_t size, int16_t* count, int32_t* nodesAt, int16_t* type) {
    if (data == nullptr || size < 2)
        return false;
    int16_t first;
    std::memcpy(&first, data, 2);
    *type = -1;
    if (first < 0) {
        if (size < kBehaviorHeaderSize)
            return false;
        std::memcpy(count, data + 2, 2);
        *nodesAt = kBehaviorHeaderSize;
        *type = data[4];
    } else {
        *count = first;
        *nodesAt = 2;
    }
    return *count >= 0 && (size - *nodesAt) / kBehaviorNodeSize >= *count;
}

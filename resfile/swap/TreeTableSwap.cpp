/*
 * Swaps a tree table in place: the header first, since its native count and version steer the
 * walk, then entry by entry, each one's length following from its own value count.
 */
#include "resfile/swap/TreeTableSwap.h"

#include "resfile/swap/ByteSwap.h"

#include <cstring>

namespace {

int16_t Native16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

bool SwapTreeTableChecked(void* data, int32_t size) {
    if (data == nullptr || size < kTreeTableHeaderSize) {
        return false;
    }
    uint8_t* bytes = static_cast<uint8_t*>(data);
    ByteSwap16(bytes);
    ByteSwap16(bytes + 2);
    const int16_t count = Native16(bytes);
    const int16_t version = Native16(bytes + 2);
    if (version == 0) {
        return true;
    }
    if (version != 1 && version != 2) {
        return false;
    }
    // Every step checks the remaining size before it swaps, so a lying count stops the walk.
    int32_t at = kTreeTableHeaderSize;
    // Version 2 has six more fixed bytes after the three numbers, and they are left alone.
    const int32_t fixed = version == 2 ? 12 : 6;
    for (int16_t e = 0; e < count; ++e) {
        if (size - at < fixed) {
            return false;
        }
        uint8_t* entry = bytes + at;
        ByteSwap16(entry);
        ByteSwap16(entry + 2);
        ByteSwap16(entry + 4);
        const int32_t n = Native16(entry + 4);
        const int32_t perValue = version == 2 ? 2 : 4;
        // In version 2 with 20 bytes left, 8 remain after the fixed part, so n may be at most 4.
        if (n < 0 || n > (size - at - fixed) / perValue) {
            return false;
        }
        // A version 1 value is two 16-bit numbers, so n = 3 gives six swaps.
        for (int32_t v = 0; v < n * perValue / 2; ++v) {
            ByteSwap16(entry + fixed + 2 * v);
        }
        at += fixed + n * perValue;
    }
    return true;
}

void SwapTreeTable(void* data, int32_t size) {
    SwapTreeTableChecked(data, size);
}

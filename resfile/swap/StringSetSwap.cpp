#include "resfile/swap/StringSetSwap.h"

#include "resfile/swap/ByteSwap.h"

#include <cstring>

void StringSetSwapProc(void* data, int32_t size) {
    auto* bytes = static_cast<uint8_t*>(data);
    if (size < 2) {
        return;
    }
    ByteSwap16(bytes);
    uint16_t first;
    std::memcpy(&first, bytes, 2);
    // The marker layout carries its count in the second word.
    if (first == 0xFFFF && size >= 4) {
        ByteSwap16(bytes + 2);
    }
}

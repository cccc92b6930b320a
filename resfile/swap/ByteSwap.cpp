/*
 * Reverses 16-, 32- and 64-bit values in place; floats and rectangles go through the integer
 * swaps, and a second call restores the first order.
 */
#include "resfile/swap/ByteSwap.h"

#include "resfile/toolbox/MacRect.h"

#include <cstring>

void ByteSwap16(void* value) {
    auto* p = static_cast<uint8_t*>(value);
    const uint8_t t = p[0];
    p[0] = p[1];
    p[1] = t;
}

void ByteSwap32(void* value) {
    uint32_t v;
    // Copied through a local, so the value need not be aligned.
    std::memcpy(&v, value, 4);
    v = __builtin_bswap32(v);
    std::memcpy(value, &v, 4);
}

void ByteSwap64(void* value) {
    uint64_t v;
    std::memcpy(&v, value, 8);
    v = __builtin_bswap64(v);
    std::memcpy(value, &v, 8);
}

void ByteSwapFloat(void* value) {
    ByteSwap32(value);
}

void ByteSwapRect(MacRect* rect) {
    ByteSwap16(&rect->top);
    ByteSwap16(&rect->left);
    ByteSwap16(&rect->bottom);
    ByteSwap16(&rect->right);
}

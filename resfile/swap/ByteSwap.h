// Byte-order reversal in place. Resources are stored big-endian and reversed once after reading.
#pragma once

#include <cstdint>

struct MacRect;

// Converts the stored form of one resource type into native order in place.
using SwapProc = void (*)(void* data, int32_t size);

void ByteSwap16(void* value);
void ByteSwap32(void* value);
void ByteSwap64(void* value);
void ByteSwapFloat(void* value);
void ByteSwapRect(MacRect* rect);

// Reads of big-endian fields from byte buffers that may be unaligned.
inline uint16_t ReadBig16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
inline uint32_t ReadBig32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
inline void WriteBig16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
inline void WriteBig32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

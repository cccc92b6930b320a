// 32-bit little-endian words of the library's files (light sets, cameras, meshes).
#pragma once

#include <bit>
#include <cstdint>
#include <istream>
#include <string>

// Each byte is widened before its shift: left as an int, a top byte of 0x80 or more would be
// shifted into the sign bit. 78 56 34 12 gives 0x12345678.
inline uint32_t LittleEndianWord(const uint8_t (&bytes)[4]) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// False when the stream ends first.
inline bool ReadLittleEndianWord(std::istream& in, uint32_t* word) {
    uint8_t bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4))
        return false;
    *word = LittleEndianWord(bytes);
    return true;
}

// Low byte first, so that LittleEndianWord gives the same word back.
inline void PutLittleEndianWord(std::string& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((word >> shift) & 0xFF));
}

inline void PutLittleEndianFloat(std::string& out, float value) {
    PutLittleEndianWord(out, std::bit_cast<uint32_t>(value));
}

// Little-endian file bytes for the tests of the library's file readers.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

inline std::string Words(std::initializer_list<uint32_t> words) {
    std::string out;
    for (uint32_t w : words) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((w >> shift) & 0xFF));
    }
    return out;
}

// A float's bits.
inline uint32_t Bits(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

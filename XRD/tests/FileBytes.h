// Files and their bytes for the tests of the library's file readers: little-endian words, the bits of a
// float, a whole file read back, and a bad input with how it is refused.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "XRD/diagnostics/XRDResult.h"

inline std::string Words(std::initializer_list<uint32_t> words) {
    std::string out;
    for (uint32_t w : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<char>((w >> shift) & 0xFF));
        }
    }
    return out;
}

inline uint32_t Bits(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

// Empty when the file cannot be read.
inline std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A bad input, the code it is refused with and a part of the reason given.
struct Refusal {
    const char* what;
    std::string bytes;
    XRDResult code;
    const char* reason;
};

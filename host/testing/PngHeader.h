// What a PNG file's header says of its picture: width, height and bits per sample (all 0 when the file
// is missing, too short or no PNG). Tests that count and size written pages read it.
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

struct PngHeaderFields {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitDepth = 0;
    bool operator==(const PngHeaderFields&) const = default;
};

inline void PrintTo(const PngHeaderFields& fields, std::ostream* out) {
    *out << fields.width << " x " << fields.height << " at " << fields.bitDepth << " bits";
}

inline PngHeaderFields ReadPngHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    uint8_t h[25] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G')
        return {};
    // Big-endian words at bytes 16 and 20 of the header chunk, the depth at byte 24.
    const auto word = [&](int at) {
        return static_cast<uint32_t>(h[at]) << 24 | static_cast<uint32_t>(h[at + 1]) << 16 |
               static_cast<uint32_t>(h[at + 2]) << 8 | h[at + 3];
    };
    return {word(16), word(20), h[24]};
}

// The 16-byte header in front of every chunk of an IFF resource file, and the file's fixed header.
#pragma once

#include <cstdint>

constexpr uint16_t kIFFChunkFree = 0x04;
constexpr uint16_t kIFFChunkInternal = 0x08;
constexpr uint16_t kIFFChunkConverted = 0x10;

constexpr int32_t kIFFFileHeaderSize = 64;
constexpr int32_t kIFFChunkHeaderSize = 16;

// The first 64 bytes of every IFF file, byte for byte.
extern const uint8_t kIFFFileHeader[kIFFFileHeaderSize];

struct IFFChunkHeader {
    uint32_t type;
    uint32_t size;  // the whole chunk, these 16 bytes included
    int16_t id;
    uint16_t flags;
    int32_t nameKey;  // -1: no name

    // Stored big-endian.
    void Decode(const uint8_t* bytes);
    void Encode(uint8_t* bytes) const;
};

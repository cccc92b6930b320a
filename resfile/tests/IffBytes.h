// Building and reading IFF files byte by byte, for the resource-file tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFChunkHeader.h"

using Bytes = std::vector<uint8_t>;

// The shifts work on the value and not on memory, so the high byte comes first on a host of either
// byte order: 0x1234 appends 0x12, then 0x34.
inline void PutBig16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

inline void PutBig32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        b.push_back(static_cast<uint8_t>(v >> shift));
    }
}

inline void PutLittle32(Bytes& b, uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) {
        b.push_back(static_cast<uint8_t>(v >> shift));
    }
}

// 34 characters, a zero, 28 characters and a zero make 64 bytes, the offset at which Chunks()
// starts. A change to either text must keep its count and this total in step.
inline Bytes HeaderBytes() {
    const char* text = "IFF FILE 1.0:TYPE FOLLOWED BY SIZE";
    Bytes b(text, text + 34);
    b.push_back(0);
    const char* credit = " KOLBAN WEXTRO & PLOMAR 1996";
    b.insert(b.end(), credit, credit + 28);
    b.push_back(0);
    return b;
}

inline void PutChunk(Bytes& b, uint32_t type, int16_t id, uint16_t flags, int32_t key, const Bytes& data) {
    PutBig32(b, type);
    // The stored size counts the 16 header bytes as well, so three data bytes give 19, and a
    // chunk's offset plus its size is the offset of the next chunk.
    PutBig32(b, static_cast<uint32_t>(data.size() + 16));
    PutBig16(b, static_cast<uint16_t>(id));
    PutBig16(b, flags);
    PutBig32(b, static_cast<uint32_t>(key));
    b.insert(b.end(), data.begin(), data.end());
}

// Only the key follows bigEndian. The length is a single byte, so a name has at most 255
// characters.
inline void PutName(Bytes& b, int32_t key, const std::string& name, bool bigEndian) {
    bigEndian ? PutBig32(b, static_cast<uint32_t>(key)) : PutLittle32(b, static_cast<uint32_t>(key));
    b.push_back(static_cast<uint8_t>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
}

// A file with so much free space that closing it after opening it for writing compacts it: NAME,
// free space, BHAV 128 {1, 2, 3}.
inline Bytes SpaciousFile() {
    // The sizes 16, 20016 and 19 put the three chunks at offsets 64, 80 and 20096.
    Bytes b = HeaderBytes();
    PutChunk(b, TypeCode("NAME"), 0, kIFFChunkInternal, -1, {});
    PutChunk(b, TypeCode("XXXX"), 0, kIFFChunkFree, -1, Bytes(20000, 0));
    PutChunk(b, TypeCode("BHAV"), 128, kIFFChunkConverted, -1, {1, 2, 3});
    return b;
}

// Stream buffer iterators take the bytes raw, white space included. A file that cannot be opened
// reads as empty.
inline Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ChunkAt {
    int32_t offset;
    uint32_t type;
    uint32_t size;
    int16_t id;
    uint16_t flags;
};

// The chunk chain of a file as stored.
inline std::vector<ChunkAt> Chunks(const std::string& path) {
    const Bytes b = ReadAll(path);
    std::vector<ChunkAt> chunks;
    // The bound leaves 16 bytes, a whole header, for Decode. A size that runs past the end of the
    // file still gets its entry and then ends the loop.
    for (size_t at = 64; at + 16 <= b.size();) {
        IFFChunkHeader h;
        h.Decode(&b[at]);
        chunks.push_back({static_cast<int32_t>(at), h.type, h.size, h.id, h.flags});
        // The bad header is already recorded, so a test can see it. Going on would loop for ever
        // on a size of 0.
        if (h.size < 16) {
            break;
        }
        at += h.size;
    }
    return chunks;
}

// A length-prefixed string from text.
struct PName {
    uint8_t bytes[256];
    // No terminator is stored: Text() takes its length from bytes[0], so NUL bytes in the text
    // survive.
    explicit PName(const std::string& text) {
        bytes[0] = static_cast<uint8_t>(text.size());
        std::memcpy(bytes + 1, text.data(), text.size());
    }
    std::string Text() const { return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]); }
};

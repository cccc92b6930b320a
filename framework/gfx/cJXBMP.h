// A drawing buffer filled from a Windows BMP image (uncompressed, 8-bit palette or 24-bit), read from
// memory, a resource stream, an object resource file's 'BMP_' resource or a disk file. Every length,
// offset and size in the data is checked before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/gfx/cJXBuffer.h"

class cIJXString;
class cJXResStream;
class cJXPaletteW95;
class iResFile;

// The four-character type of bitmap resources in resource files.
constexpr uint32_t kBMPResType = 0x424D505F;  // 'BMP_'
// A BMP image starts with its file header, then an info header of at least kBMPInfoHeaderSize bytes (the
// Windows 3 header; later versions extend it).
constexpr size_t kBMPFileHeaderSize = 14;
constexpr uint32_t kBMPInfoHeaderSize = 40;
// Images wider or higher than this are refused, so that no size computation can overflow.
constexpr int32_t kMaxBMPSide = 16384;

// What the parser found in a whole BMP image; the pointers point into the image's bytes.
struct JXBMPInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 0;
    uint32_t headerSize = 0;
    uint32_t rowLength = 0;            // padded to a multiple of 4
    const uint8_t* palette = nullptr;  // entries of blue, green, red, reserved
    uint32_t paletteCount = 0;         // entries present in the data (at most 256)
    const uint8_t* pixels = nullptr;   // the bottom row first
};

// The info header (from its size field on): compression 0 and 8 or 24 bits per pixel.
bool IsSupportedBMP(const uint8_t* infoHeader);
// Checks a whole image and finds its parts; false for anything malformed, unsupported or too large.
bool ParseBMP(const uint8_t* data, size_t length, JXBMPInfo* info);

class cJXBMP : public cJXBuffer {
public:
    cJXBMP() = default;
    ~cJXBMP() override;

    bool LoadFromMemory(const void* data, size_t length, bool preferVideo, int32_t colorCode);
    bool LoadFromStream(cJXResStream* stream, bool preferVideo, int32_t colorCode);
    // Always the display's 16-bit layout.
    bool LoadFromFile(const cIJXString& path, bool preferVideo);

    // 8-bit image into a 4- or 8-bit buffer, 8- or 24-bit image into a 16-bit buffer; the buffer's
    // colour memory must be locked.
    bool DecodeBMPPixels(const JXBMPInfo& info);
    bool DecodeIndexed8To16(const JXBMPInfo& info);
    bool DecodeIndexed8ToPalette(const JXBMPInfo& info);
    bool DecodeRGB24To16(const JXBMPInfo& info);

private:
    bool LoadParsed(const uint8_t* data, size_t length, int32_t placement, int32_t colorCode);

    cJXPaletteW95* mOwnedPalette = nullptr;
};

cJXBMP* CreateBMPFromStream(cJXResStream* stream, bool preferVideo, int32_t colorCode);
cJXBMP* CreateBMPFromResFile(iResFile* file, int32_t id, bool preferVideo, int32_t colorCode);
cJXBMP* NewBMPFromFile(const cIJXString& path, bool preferVideo);
// The whole file; false when it cannot be read, is shorter than the two headers or does not begin
// with "BM". `info` points at the info header inside `data`.
bool ReadBMPFile(const cIJXString& path, std::vector<uint8_t>* data, const uint8_t** info);

// Sprite files written by tests: frames encoded from pixel functions, 'SPR#' and 'PALT' resources in
// native order, and IFF files holding them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/toolbox/MacRect.h"
#include "view/sprites/RLEEncoder.h"
#include "view/sprites/SpriteBlitters.h"
#include "view/sprites/SpriteSet.h"

// Points the blit target at two buffers of `width` x `height` 16-bit values, clipped to them.
inline void AimBlitTarget(SpriteBlitTarget& target, uint16_t* colour, uint16_t* depth, int32_t width, int32_t height) {
    target.colour = colour;
    target.colourPitch = width * 2;
    target.depth = depth;
    target.depthPitch = width * 2;
    target.width = width;
    target.height = height;
    target.clip = MacRect{0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
}

// A frame of `width` x `height` places from its bounds' top left, each `pixel(x, y)`.
template <typename Pixel>
inline std::vector<uint8_t> Frame(int16_t top, int16_t left, int32_t width, int32_t height, Pixel pixel) {
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            pixels.push_back(pixel(x, y));
        }
    }
    std::vector<uint8_t> frame;
    const MacRect bounds{top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)};
    EXPECT_TRUE(EncodeSpriteFrame(bounds, pixels.data(), width, frame));
    return frame;
}

inline std::vector<uint8_t> Solid(int32_t width, int32_t height, uint8_t value, int16_t top = 0, int16_t left = 0) {
    return Frame(top, left, width, height, [value](int32_t, int32_t) { return value; });
}

inline void Put32(std::vector<uint8_t>& bytes, int32_t value) {
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &value, 4);
}

// A 'SPR#' in native order: the header (with the palette id from version 502), the offsets, the frames.
inline std::vector<uint8_t> Sprite(int32_t version, int32_t paletteId,
                                   const std::vector<std::vector<uint8_t>>& frames) {
    std::vector<uint8_t> bytes;
    Put32(bytes, version);
    Put32(bytes, static_cast<int32_t>(frames.size()));
    if (version >= kSpriteVersionPalette) {
        Put32(bytes, paletteId);
    }
    size_t offset = bytes.size() + 4 * frames.size();
    for (const std::vector<uint8_t>& frame : frames) {
        Put32(bytes, static_cast<int32_t>(offset));
        offset += frame.size();
    }
    for (const std::vector<uint8_t>& frame : frames) {
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// A 'PALT' of 256 colours, colour i = (i, 255 - i, tint).
inline std::vector<uint8_t> Palt(uint8_t tint) {
    std::vector<uint8_t> bytes(16, 0);
    const int32_t count = 256;
    std::memcpy(bytes.data() + 4, &count, 4);
    for (int32_t i = 0; i < 256; ++i) {
        bytes.insert(bytes.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), tint});
    }
    return bytes;
}

struct Resource {
    uint32_t type;
    int16_t id;
    std::vector<uint8_t> bytes;
    bool converted = true;
};

inline std::string WriteFile(const TempFolder& folder, const std::string& name,
                             const std::vector<Resource>& resources) {
    const std::string path = (folder.Path() / name).string();
    uint8_t pathText[256];
    CopyCStrToPStr255(path.c_str(), pathText);
    IFFResFile file;
    EXPECT_EQ(file.Create(pathText), 0);
    EXPECT_EQ(file.OpenPath(pathText), 0);
    for (const Resource& r : resources) {
        MacHandle* handle = NewHandle(static_cast<int32_t>(r.bytes.size()));
        std::memcpy(handle->data, r.bytes.data(), r.bytes.size());
        uint8_t noName[1] = {0};
        file.AddResource(handle, r.type, r.id, noName, r.converted ? 1 : 0);
        file.WriteResource(handle);
        EXPECT_EQ(file.FreeResource(handle), 0);
    }
    EXPECT_EQ(file.Close(), 0);
    return path;
}

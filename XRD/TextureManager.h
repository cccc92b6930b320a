// The texture manager of a 3D device: the texture pixel format chosen once for the device, and the
// textures made from image files, shared by name.
//
// Stand-in: only the format choice; loading and freeing textures (and their restore after a display
// switch) come with the textures and materials.
#pragma once

#include <cstdint>
#include <vector>

#include "XRD/XRDResult.h"
#include "host/Direct3D.h"

class Device3D;

// One texture format the device offers.
struct TextureFormatRecord {
    DDSURFACEDESC description;
    bool paletteIndexed = false;
    int32_t redBits = 0;
    int32_t blueBits = 0;
    int32_t greenBits = 0;
    int32_t indexDepth = 0;  // 8 or 4 for indexed formats
};

class TextureManager {
public:
    static constexpr int32_t kMaxFormats = 8;

    explicit TextureManager(Device3D* device) : mDevice(device) {}

    // Chooses the texture format; 0.
    XRDResult Init();
    // Before a display switch; after it, the format is chosen again.
    void ReleaseAll() {}
    XRDResult RestoreAll() { return Init(); }

    const std::vector<TextureFormatRecord>& GetFormats() const { return mFormats; }
    // Null when the device offered no format it can use.
    const TextureFormatRecord* GetChosenFormat() const;

private:
    Device3D* mDevice;
    std::vector<TextureFormatRecord> mFormats;
    int32_t mChosen = -1;
};

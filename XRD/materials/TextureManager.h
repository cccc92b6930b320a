// The texture manager of a 3D device: the texture pixel format chosen once for the device, and the
// textures made from image files, shared by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XRD/diagnostics/XRDResult.h"
#include "host/Direct3D.h"

class Device3D;
class Texture;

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
    // Deletes every texture left, releasing its Direct3D texture.
    ~TextureManager();
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // Chooses the texture format among the Direct3D device's; 0.
    XRDResult Init();
    // Lists the offered formats (the first kMaxFormats; formats with alpha are left out) and answers
    // the index of the chosen one: the first 8-bit indexed format, else the RGB format leaving the
    // fewest of the display's bits unused, the first of equals; -1 when none fits.
    static int32_t ChooseFormat(const std::vector<DDSURFACEDESC>& offered, int32_t displayBits,
                                std::vector<TextureFormatRecord>* formats);

    // The texture of that name with one reference more, loaded when it is not yet; out is null on failure.
    XRDResult LoadTexture(Texture** out, const std::string& name);
    // Drops one reference; the last one removes the texture and deletes it. Null gives 0x9B0B000A.
    XRDResult FreeTexture(Texture* texture);
    // Before a display switch: every texture's Direct3D texture released.
    void ReleaseAll();
    // After it: the format chosen again, every texture loaded again; the first failure.
    XRDResult RestoreAll();

    const std::vector<TextureFormatRecord>& GetFormats() const { return mFormats; }
    // Null when the device offered no format it can use.
    const TextureFormatRecord* GetChosenFormat() const;
    const std::vector<Texture*>& GetTextures() const { return mTextures; }

private:
    Device3D* mDevice;
    std::vector<Texture*> mTextures;
    std::vector<TextureFormatRecord> mFormats;
    int32_t mChosen = -1;
};

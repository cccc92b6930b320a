/*
 * Picks one texture pixel format for a 3D device and keeps a list of textures shared by name. Init
 * needs a Direct3D device to choose a format; without one it succeeds and chooses none.
 * LoadTexture and FreeTexture count the users of a texture, and the list owns what it holds.
 * Around a display switch, ReleaseAll and then RestoreAll drop and reload the Direct3D side, while
 * the Texture pointers callers hold stay the same.
 */
#include "XRD/materials/TextureManager.h"

#include <algorithm>
#include <bit>
#include <new>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/materials/Texture.h"

namespace {

// The context is the local vector of Init, so the formats gather in the order the device offers
// them.
bool AddOffered(const DDSURFACEDESC& format, void* context) {
    static_cast<std::vector<DDSURFACEDESC>*>(context)->push_back(format);
    return true;
}

}  // namespace

TextureManager::~TextureManager() {
    // The list is emptied first, so mTextures holds no deleted texture while the destructors run.
    std::vector<Texture*> textures;
    textures.swap(mTextures);
    for (Texture* texture : textures)
        delete texture;
}

XRDResult TextureManager::Init() {
    // This makes a pointer from GetChosenFormat stale; ask for it again after Init or RestoreAll.
    mFormats.clear();
    mChosen = -1;
    IDirect3DDevice* device = mDevice != nullptr ? mDevice->GetDirect3DDevice() : nullptr;
    if (device == nullptr)
        return XRD_OK;
    std::vector<DDSURFACEDESC> offered;
    device->EnumTextureFormats(AddOffered, &offered);
    const int32_t displayBits = mDevice->GetAnimDevice() != nullptr ? mDevice->GetAnimDevice()->GetBitsPerPixel() : 16;
    mChosen = ChooseFormat(offered, displayBits, &mFormats);
    return XRD_OK;
}

int32_t TextureManager::ChooseFormat(const std::vector<DDSURFACEDESC>& offered, int32_t displayBits,
                                     std::vector<TextureFormatRecord>* formats) {
    formats->clear();
    for (const DDSURFACEDESC& format : offered) {
        // The limit counts formats kept, so a skipped alpha format takes none of the eight places.
        if (formats->size() >= static_cast<size_t>(kMaxFormats))
            break;
        const DDPIXELFORMAT& pixels = format.ddpfPixelFormat;
        TextureFormatRecord record;
        record.description = format;
        if ((pixels.dwFlags & DDPF_PALETTEINDEXED8) != 0) {
            record.paletteIndexed = true;
            record.indexDepth = 8;
        } else if ((pixels.dwFlags & DDPF_PALETTEINDEXED4) != 0) {
            record.paletteIndexed = true;
            record.indexDepth = 4;
        } else if ((pixels.dwFlags & DDPF_ALPHAPIXELS) != 0) {
            continue;
        } else {
            record.redBits = std::popcount(pixels.dwRBitMask);
            record.greenBits = std::popcount(pixels.dwGBitMask);
            record.blueBits = std::popcount(pixels.dwBBitMask);
        }
        formats->push_back(record);
    }
    // An 8-bit indexed format wins wherever it stands in the list; a 4-bit one is listed but not
    // chosen.
    for (size_t i = 0; i < formats->size(); ++i) {
        if ((*formats)[i].paletteIndexed && (*formats)[i].indexDepth == 8)
            return static_cast<int32_t>(i);
    }
    int32_t chosen = -1;
    int32_t best = -1;
    for (size_t i = 0; i < formats->size(); ++i) {
        const TextureFormatRecord& f = (*formats)[i];
        if (f.paletteIndexed)
            continue;
        // On a 16-bit display 5-5-5 leaves 1 and 5-6-5 leaves 0, so 5-6-5 wins; 8-8-8 gives -8 and
        // is passed over.
        const int32_t left = displayBits - f.redBits - f.greenBits - f.blueBits;
        if (left >= 0 && (best < 0 || left < best)) {
            best = left;
            chosen = static_cast<int32_t>(i);
        }
    }
    return chosen;
}

const TextureFormatRecord* TextureManager::GetChosenFormat() const {
    return mChosen >= 0 ? &mFormats[static_cast<size_t>(mChosen)] : nullptr;
}

XRDResult TextureManager::LoadTexture(Texture** out, const std::string& name) {
    if (out == nullptr)
        return XRD_ERR_NULL_POINTER;
    *out = nullptr;
    // Cut to the length a Texture keeps, or a longer name would miss its own texture in the list.
    const std::string key = name.substr(0, Texture::kMaxNameLength);
    for (Texture* texture : mTextures) {
        if (texture->GetName() == key) {
            texture->AddRef();
            *out = texture;
            return XRD_OK;
        }
    }
    auto* texture = new (std::nothrow) Texture(mDevice, key);
    if (texture == nullptr)
        return XRD_ERR_OUT_OF_MEMORY;
    const XRDResult result = texture->Load();
    if (result != XRD_OK) {
        delete texture;
        return result;
    }
    mTextures.push_back(texture);
    *out = texture;
    return XRD_OK;
}

XRDResult TextureManager::FreeTexture(Texture* texture) {
    if (texture == nullptr)
        return XRD_ERR_NULL_POINTER;
    if (texture->GetReferenceCount() > 1) {
        texture->DropReference();
        return XRD_OK;
    }
    // The last reference takes the texture off the list before it is deleted, so no later lookup
    // meets it.
    mTextures.erase(std::remove(mTextures.begin(), mTextures.end(), texture), mTextures.end());
    delete texture;
    return XRD_OK;
}

void TextureManager::ReleaseAll() {
    for (Texture* texture : mTextures)
        texture->Unload();
}

XRDResult TextureManager::RestoreAll() {
    XRDResult first = Init();
    for (Texture* texture : mTextures) {
        const XRDResult result = texture->Load();
        // A failure does not stop the loop; the textures after it are still reloaded.
        if (first == XRD_OK)
            first = result;
    }
    return first;
}

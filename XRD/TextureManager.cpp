/*
 * Lists the texture formats a Direct3D device offers and settles on one of them. Init starts from
 * an empty list and no choice, so it can run again after a display switch. The choice is kept as
 * an index into the list, and GetChosenFormat turns it into a pointer that holds only until the
 * next Init.
 */
#include "XRD/TextureManager.h"

#include <bit>

#include "XRD/AnimDevice.h"
#include "XRD/Device3D.h"

namespace {

constexpr DWORD kPaletteIndexed8 = 0x20;
constexpr DWORD kPaletteIndexed4 = 0x8;
constexpr DWORD kAlphaPixels = 0x1;

}  // namespace

XRDResult TextureManager::Init() {
    mFormats.clear();
    mChosen = -1;
    IDirect3DDevice* device = mDevice != nullptr ? mDevice->GetDirect3DDevice() : nullptr;
    if (device == nullptr)
        return XRD_OK;
    auto add = [](const DDSURFACEDESC& format, void* context) {
        // The lambda captures nothing; the list reaches it through the context pointer.
        auto* formats = static_cast<std::vector<TextureFormatRecord>*>(context);
        if (formats->size() >= static_cast<size_t>(kMaxFormats))
            return false;
        const DDPIXELFORMAT& pixels = format.ddpfPixelFormat;
        TextureFormatRecord record;
        record.description = format;
        if ((pixels.dwFlags & kPaletteIndexed8) != 0) {
            record.paletteIndexed = true;
            record.indexDepth = 8;
        } else if ((pixels.dwFlags & kPaletteIndexed4) != 0) {
            record.paletteIndexed = true;
            record.indexDepth = 4;
        } else if ((pixels.dwFlags & kAlphaPixels) != 0) {
            // Formats with alpha are passed over, but an indexed format has been caught above and
            // is kept whatever its alpha flag.
            return true;
        } else {
            // The set bits of a mask give the channel's depth: 0xF800 has five, 0x07E0 six.
            record.redBits = std::popcount(pixels.dwRBitMask);
            record.greenBits = std::popcount(pixels.dwGBitMask);
            record.blueBits = std::popcount(pixels.dwBBitMask);
        }
        formats->push_back(record);
        return true;
    };
    device->EnumTextureFormats(add, &mFormats);
    // The first 8-bit indexed format wins outright; 4-bit ones are listed but never chosen.
    for (size_t i = 0; i < mFormats.size(); ++i) {
        if (mFormats[i].paletteIndexed && mFormats[i].indexDepth == 8) {
            mChosen = static_cast<int32_t>(i);
            return XRD_OK;
        }
    }
    const int32_t displayBits = mDevice->GetAnimDevice() != nullptr ? mDevice->GetAnimDevice()->GetBitsPerPixel() : 16;
    int32_t best = -1;
    for (size_t i = 0; i < mFormats.size(); ++i) {
        const TextureFormatRecord& f = mFormats[i];
        if (f.paletteIndexed)
            continue;
        // The closest fit that does not exceed the display depth wins, the earlier one on a tie.
        // At 16 bits, 5-6-5 leaves 0 and beats 5-5-5, which leaves 1; 8-8-8 leaves -8 and is
        // refused.
        const int32_t left = displayBits - f.redBits - f.greenBits - f.blueBits;
        if (left >= 0 && (best < 0 || left < best)) {
            best = left;
            mChosen = static_cast<int32_t>(i);
        }
    }
    return XRD_OK;
}

const TextureFormatRecord* TextureManager::GetChosenFormat() const {
    return mChosen >= 0 ? &mFormats[static_cast<size_t>(mChosen)] : nullptr;
}

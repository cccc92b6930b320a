/*
 * Converts an 8-bit surface in place from its own palette to another. Both palettes are copied
 * first, then a table from old index to nearest new index is built, so each pixel costs one
 * lookup. The pixels are touched only once both palettes have been read and the surface is locked.
 */
#include <cstring>

#include "XRD/images/ImageFiles.h"
#include "XRD/images/ImageReaderSupport.h"

XRDResult RemapToPalette(IDirectDrawSurface* surface, IDirectDrawPalette* target) {
    if (surface == nullptr || target == nullptr) {
        return XRD_ERR_NULL_POINTER;
    }
    IDirectDrawPalette* own = nullptr;
    if (HRESULT result = surface->GetPalette(&own); result != DD_OK) {
        return result;
    }
    PALETTEENTRY from[256];
    PALETTEENTRY to[256];
    HRESULT result = own->GetEntries(0, 0, 256, from);
    // GetPalette added a reference; it is dropped before the result is tested, so both outcomes
    // release it.
    own->Release();
    if (result != DD_OK || (result = target->GetEntries(0, 0, 256, to)) != DD_OK) {
        return result;
    }
    uint8_t map[256];
    for (int i = 0; i < 256; ++i) {
        int64_t best = INT64_MAX;
        for (int j = 0; j < 256; ++j) {
            const int64_t dr = from[i].peRed - to[j].peRed;
            const int64_t dg = from[i].peGreen - to[j].peGreen;
            const int64_t db = from[i].peBlue - to[j].peBlue;
            const int64_t distance = 2 * dr * dr + 4 * dg * dg + db * db;
            // The strict comparison keeps the lowest index among equal distances.
            if (distance < best) {
                best = distance;
                map[i] = static_cast<uint8_t>(j);
            }
        }
    }
    DDSURFACEDESC locked;
    if ((result = surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr)) != DD_OK) {
        return result;
    }
    for (DWORD y = 0; y < locked.dwHeight; ++y) {
        uint8_t* row = static_cast<uint8_t*>(locked.lpSurface) + static_cast<ptrdiff_t>(y) * locked.lPitch;
        for (DWORD x = 0; x < locked.dwWidth; ++x) {
            row[x] = map[row[x]];
        }
    }
    surface->Unlock(nullptr);
    return surface->SetPalette(target);
}

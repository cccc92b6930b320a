/*
 * Works on the raw pixels of locked DirectDraw surfaces, row by row. Both routines lock one
 * surface after the other, and a failed step undoes the ones before it, so no lock or new surface
 * is left behind.
 */
#include "resfile/toolbox/SurfaceRoutines.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr int32_t kBitsPerByte = 8;

// Bits are cut down to whole bytes, 16 to 2 and 24 to 3, and depths below 8 count as 1.
int32_t BytesPerPixel(const DDSURFACEDESC& desc) {
    return std::max<int32_t>(1, static_cast<int32_t>(desc.ddpfPixelFormat.dwRGBBitCount) / kBitsPerByte);
}

// Rows lie lPitch bytes apart, which can be more than the width of the pixels.
uint8_t* RowOf(const DDSURFACEDESC& desc, uint32_t y) {
    return static_cast<uint8_t*>(desc.lpSurface) + static_cast<std::ptrdiff_t>(y) * desc.lPitch;
}

}  // namespace

// Whole pixels are compared, not only the first width bytes of a row, and only where both surfaces
// have them.
int32_t CountDifferentPixels(IDirectDrawSurface* a, IDirectDrawSurface* b) {
    DDSURFACEDESC first;
    DDSURFACEDESC second;
    if (a->Lock(nullptr, &first, DDLOCK_WAIT, nullptr) != DD_OK)
        return -1;
    if (b->Lock(nullptr, &second, DDLOCK_WAIT, nullptr) != DD_OK) {
        a->Unlock(nullptr);
        return -1;
    }
    // The pixel size of b serves for both, so the two surfaces must share a pixel format.
    const int32_t bytes = BytesPerPixel(second);
    const uint32_t height = std::min(first.dwHeight, second.dwHeight);
    const uint32_t width = std::min(first.dwWidth, second.dwWidth);
    int32_t different = 0;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* p = RowOf(first, y);
        const uint8_t* q = RowOf(second, y);
        for (uint32_t x = 0; x < width; ++x) {
            if (std::memcmp(p + x * bytes, q + x * bytes, static_cast<size_t>(bytes)) != 0)
                ++different;
        }
    }
    b->Unlock(nullptr);
    a->Unlock(nullptr);
    return different;
}

IDirectDrawSurface* DuplicateSurface(IDirectDraw* directDraw, IDirectDrawSurface* surface) {
    DDSURFACEDESC desc;
    if (surface->GetSurfaceDesc(&desc) != DD_OK)
        return nullptr;
    IDirectDrawSurface* copy = nullptr;
    if (directDraw->CreateSurface(&desc, &copy, nullptr) != DD_OK)
        return nullptr;
    DDSURFACEDESC from;
    DDSURFACEDESC to;
    if (surface->Lock(nullptr, &from, DDLOCK_WAIT, nullptr) != DD_OK) {
        copy->Release();
        return nullptr;
    }
    // From here on both the lock on the source and the new surface have to be given up on failure.
    if (copy->Lock(nullptr, &to, DDLOCK_WAIT, nullptr) != DD_OK) {
        surface->Unlock(nullptr);
        copy->Release();
        return nullptr;
    }
    // Only the pixels are copied, one row at a time, because the two pitches may differ.
    const size_t rowBytes = static_cast<size_t>(from.dwWidth) * static_cast<size_t>(BytesPerPixel(from));
    for (uint32_t y = 0; y < std::min(from.dwHeight, to.dwHeight); ++y)
        std::memcpy(RowOf(to, y), RowOf(from, y), rowBytes);
    copy->Unlock(nullptr);
    surface->Unlock(nullptr);
    return copy;
}

// What the image readers share: the surface being filled, its palette, and the failure with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "XRD/diagnostics/XRDResult.h"
#include "XRD/files/BoundedReader.h"
#include "host/DirectDraw.h"

inline XRDResult ImageFailure(std::string* reason, XRDResult code, const std::string& text) {
    if (reason != nullptr) {
        *reason = text;
    }
    return code;
}

// Checks the arguments, clears `out` and measures what is left of the stream; XRD_OK to go on.
inline XRDResult StartImageRead(IDirectDraw* directDraw, std::istream& in, IDirectDrawSurface** out,
                                std::string* reason, uint64_t* left) {
    if (out == nullptr || directDraw == nullptr) {
        return ImageFailure(reason, XRD_ERR_NULL_POINTER, "no surface to fill or no display");
    }
    *out = nullptr;
    if (!StreamBytesLeft(in, left)) {
        return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the stream cannot tell its length");
    }
    return XRD_OK;
}

// A surface an image reader is filling: created and locked here, unlocked and released when the reader
// gives up, handed over unlocked when it succeeds.
class SurfaceUnderConstruction {
public:
    SurfaceUnderConstruction() = default;
    SurfaceUnderConstruction(const SurfaceUnderConstruction&) = delete;
    SurfaceUnderConstruction& operator=(const SurfaceUnderConstruction&) = delete;
    ~SurfaceUnderConstruction() {
        if (surface_ != nullptr) {
            if (locked_) {
                surface_->Unlock(nullptr);
            }
            surface_->Release();
        }
    }

    // Creates the surface and locks it (waiting); `locked` describes the memory.
    HRESULT CreateAndLock(IDirectDraw* directDraw, const DDSURFACEDESC& description) {
        HRESULT result = directDraw->CreateSurface(&description, &surface_, nullptr);
        if (result != DD_OK) {
            surface_ = nullptr;
            return result;
        }
        result = surface_->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr);
        locked_ = result == DD_OK;
        return result;
    }
    IDirectDrawSurface* Get() const { return surface_; }
    // The start of row y of the locked memory.
    uint8_t* Row(int y) const {
        return static_cast<uint8_t*>(locked.lpSurface) + static_cast<ptrdiff_t>(y) * locked.lPitch;
    }
    // Unlocks and gives the caller the reference.
    IDirectDrawSurface* Release() {
        if (locked_) {
            surface_->Unlock(nullptr);
            locked_ = false;
        }
        IDirectDrawSurface* surface = surface_;
        surface_ = nullptr;
        return surface;
    }

    DDSURFACEDESC locked;

private:
    IDirectDrawSurface* surface_ = nullptr;
    bool locked_ = false;
};

// Creates a palette of 256 entries and sets it on the surface (the surface keeps the only reference).
inline HRESULT SetNewPalette(IDirectDraw* directDraw, IDirectDrawSurface* surface, const PALETTEENTRY* entries) {
    IDirectDrawPalette* palette = nullptr;
    HRESULT result =
        directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_INITIALIZE, entries, &palette, nullptr);
    if (result != DD_OK) {
        return result;
    }
    result = surface->SetPalette(palette);
    palette->Release();
    return result;
}

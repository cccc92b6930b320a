#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXDirectDrawResult.h"
#include "framework/gfx/cJXPaletteW95.h"

bool JXColorFormatFromPixelFormat(const DDPIXELFORMAT& pf, JXColorFormat* format) {
    switch (pf.dwRGBBitCount) {
        case 4:
            *format = {kJXColor4Bit, 4};
            return true;
        case 8:
            *format = {kJXColor8Bit, 8};
            return true;
        case 16: {
            struct Masks {
                DWORD r, g, b;
                int32_t code;
            };
            static constexpr Masks kLayouts[] = {{0x7C00, 0x03E0, 0x001F, kJXColor555},
                                                 {0xFC00, 0x03E0, 0x001F, kJXColor655},
                                                 {0xF800, 0x07E0, 0x001F, kJXColor565},
                                                 {0xF800, 0x07C0, 0x003F, kJXColor556}};
            for (const Masks& m : kLayouts) {
                if (pf.dwRBitMask == m.r && pf.dwGBitMask == m.g && pf.dwBBitMask == m.b) {
                    *format = {m.code, 16};
                    return true;
                }
            }
            *format = {kJXColorNone, 0};  // an unknown 16-bit layout still counts as success
            return true;
        }
        case 24:
        case 32:
            *format = {kJXColorTrueColor, 0};
            return true;
        default:
            *format = {kJXColorNone, 0};
            return false;
    }
}

cJXBufferColorSurfaceW95DX::~cJXBufferColorSurfaceW95DX() {
    cJXBufferColorSurfaceW95DX::Destroy();
}

bool cJXBufferColorSurfaceW95DX::Destroy() {
    if (mSurface != nullptr)
        mSurface->SetClipper(nullptr);
    if (mClipper != nullptr) {
        mClipper->Release();
        mClipper = nullptr;
    }
    return cJXBufferSurfaceW95DX::Destroy();
}

bool cJXBufferColorSurfaceW95DX::SetBlitParams(const JXBlitParams& params) {
    SetCommonBlitParams(params);
    if ((params.flags & kJXBlitColorKey) != 0) {
        mBlitFlags |= DDBLT_KEYSRCOVERRIDE;
        mBlitEffects.ddckSrcColorkey.dwColorSpaceLowValue = params.colorKey;
        mBlitEffects.ddckSrcColorkey.dwColorSpaceHighValue = params.colorKey;
    }
    return true;
}

bool cJXBufferColorSurfaceW95DX::Fill(uint32_t value, const JXRect& rect) {
    if (mSurface == nullptr)
        return false;
    DDBLTFX fx;
    fx.dwFillColor = value;
    auto fill = [&] { return mSurface->Blt(&rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx); };
    return RetryIfLost(fill(), fill);
}

bool cJXBufferColorSurfaceW95DX::CreateWithCaps(DWORD caps, JXColorFormat& format) {
    mDescription.ddsCaps.dwCaps = caps;
    IDirectDrawSurface* surface = nullptr;
    if (GetDirectDraw() == nullptr || !JXDirectDrawOK(GetDirectDraw()->CreateSurface(&mDescription, &surface, nullptr)))
        return false;
    mSurface = surface;
    DDPIXELFORMAT pixelFormat;
    JXColorFormat read;
    if (!GetPixelFormat(&read, &pixelFormat)) {
        ReleaseSurface();
        return false;
    }
    // The display's own layout becomes the concrete one; it stays 4 when the masks match none.
    if (format.code == kJXColorDisplay && read.code != kJXColorNone)
        format = read;
    mCreated = true;
    return true;
}

bool cJXBufferColorSurfaceW95DX::Create(int32_t width, int32_t height, JXColorFormat& format, int32_t placement,
                                        bool asTexture) {
    if (mCreated || width <= 0 || height <= 0)
        return false;
    if (gJXSecondaryDriver) {
        asTexture = asTexture || placement == 3;
        placement = placement == 3 ? placement : 0;
    }
    SetBlitParams(JXBlitParams{});
    mDescription = DDSURFACEDESC{};
    mDescription.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    // Surfaces are made at their real size; a width the display cannot make fails, rather than
    // giving a narrower surface that the buffer would overrun.
    mDescription.dwWidth = static_cast<DWORD>(width);
    mDescription.dwHeight = static_cast<DWORD>(height);
    mDescription.ddpfPixelFormat.dwSize = 32;
    const DWORD caps = DDSCAPS_3DDEVICE | (asTexture ? DDSCAPS_TEXTURE : DDSCAPS_OFFSCREENPLAIN);
    if (placement != 0 && !gJXGraphicSettings.systemMemorySurfaces) {
        mInVideoMemory = true;
        if (CreateWithCaps(caps | DDSCAPS_VIDEOMEMORY, format))
            return true;
        if (placement == 3) {
            mInVideoMemory = false;
            return false;
        }
    }
    mInVideoMemory = false;
    return CreateWithCaps(caps | DDSCAPS_SYSTEMMEMORY, format);
}

// Only surfaces of 8-bit indices take the display palette; the display itself is 16-bit and needs none.
// The buffers of palette indices made here keep one index in each 16-bit pixel of a surface in the
// display's format (their pixel routines read and write whole words): such a surface takes no display
// palette, and the buffer's colours are read through its palette.
bool cJXBufferColorSurfaceW95DX::SetPalette(cQLPalette* palette) {
    auto* framework = dynamic_cast<cJXPaletteW95*>(palette);
    IDirectDrawPalette* device = framework != nullptr ? framework->GetDevicePalette() : nullptr;
    if (mSurface == nullptr || device == nullptr)
        return false;
    if (!mSurface->IsIndexed())
        return true;
    return JXDirectDrawOK(mSurface->SetPalette(device));
}

bool cJXBufferColorSurfaceW95DX::ClearPalette() {
    if (mSurface == nullptr)
        return false;
    // A surface without indices holds no palette, so there is nothing to take off.
    if (!mSurface->IsIndexed())
        return true;
    return JXDirectDrawOK(mSurface->SetPalette(nullptr));
}

bool cJXBufferColorSurfaceW95DX::SetColorKey(uint32_t key) {
    if (mSurface == nullptr)
        return false;
    DDCOLORKEY colorKey{key, key};
    return JXDirectDrawOK(mSurface->SetColorKey(DDCKEY_SRCBLT, &colorKey));
}

bool cJXBufferColorSurfaceW95DX::SetClipperWindow(HWND window) {
    if (mSurface == nullptr || GetDirectDraw() == nullptr)
        return false;
    IDirectDrawClipper* clipper = nullptr;
    if (!JXDirectDrawOK(GetDirectDraw()->CreateClipper(0, &clipper, nullptr)))
        return false;
    if (!JXDirectDrawOK(clipper->SetHWnd(0, window)) || !JXDirectDrawOK(mSurface->SetClipper(clipper))) {
        clipper->Release();
        return false;
    }
    if (mClipper != nullptr)
        mClipper->Release();
    mClipper = clipper;
    return true;
}

bool cJXBufferColorSurfaceW95DX::GetPixelFormat(JXColorFormat* format, DDPIXELFORMAT* pixelFormat) {
    if (mSurface == nullptr || !JXDirectDrawOK(mSurface->GetPixelFormat(pixelFormat)))
        return false;
    mBitCount = static_cast<int32_t>(pixelFormat->dwRGBBitCount);
    return JXColorFormatFromPixelFormat(*pixelFormat, format);
}

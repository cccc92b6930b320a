/*
 * Makes, clears and releases a DirectDraw depth surface and remembers which colour surface it is
 * attached to. Creation tries video memory first when the placement and settings allow it, then
 * system memory unless video memory was demanded. The link to the colour surface is a plain
 * pointer that is not owned, so Detach has to run while that surface still exists; Destroy does
 * this before the surface itself goes.
 */
#include "framework/gfx/cJXBufferDepthSurfaceW95DX.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXDirectDrawResult.h"

cJXBufferDepthSurfaceW95DX::~cJXBufferDepthSurfaceW95DX() {
    cJXBufferDepthSurfaceW95DX::Destroy();
}

bool cJXBufferDepthSurfaceW95DX::Destroy() {
    Detach();
    return cJXBufferSurfaceW95DX::Destroy();
}

bool cJXBufferDepthSurfaceW95DX::Fill(uint32_t value, const JXRect& rect) {
    if (mSurface == nullptr)
        return false;
    // With DDBLT_DEPTHFILL the value is a depth, although it travels in dwFillColor.
    DDBLTFX fx;
    fx.dwFillColor = value;
    auto fill = [&] { return mSurface->Blt(&rect, nullptr, nullptr, DDBLT_DEPTHFILL | DDBLT_WAIT, &fx); };
    return RetryIfLost(fill(), fill);
}

bool cJXBufferDepthSurfaceW95DX::Create(int32_t width, int32_t height, const JXDepthFormat& format, int32_t placement) {
    if (mCreated || format.bits <= 0)
        return true;
    SetBlitParams(JXBlitParams{});
    mDescription = DDSURFACEDESC{};
    mDescription.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_ZBUFFERBITDEPTH;
    mDescription.dwWidth = static_cast<DWORD>(width);
    mDescription.dwHeight = static_cast<DWORD>(height);
    mDescription.dwZBufferBitDepth = static_cast<DWORD>(format.bits);
    mDescription.ddpfPixelFormat.dwSize = 32;
    mDescription.ddpfPixelFormat.dwFlags = DDPF_ZBUFFER;
    mBitCount = format.bits;
    auto create = [&](DWORD memory) {
        mDescription.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | memory;
        IDirectDrawSurface* surface = nullptr;
        if (GetDirectDraw() == nullptr ||
            !JXDirectDrawOK(GetDirectDraw()->CreateSurface(&mDescription, &surface, nullptr)))
            return false;
        mSurface = surface;
        mCreated = true;
        return true;
    };
    // The systemMemorySurfaces setting overrides the placement, even placement 3.
    if (placement != 0 && !gJXGraphicSettings.systemMemorySurfaces) {
        mInVideoMemory = true;
        if (create(DDSCAPS_VIDEOMEMORY))
            return true;
        mInVideoMemory = false;
        if (placement == 3)
            return false;
    }
    mInVideoMemory = false;
    return create(DDSCAPS_SYSTEMMEMORY);
}

bool cJXBufferDepthSurfaceW95DX::Detach() {
    if (mAttachedTo == nullptr)
        return true;
    cJXBufferColorSurfaceW95DX* color = mAttachedTo;
    // The pointer is cleared before the call, so the link is gone even when DeleteAttached fails.
    mAttachedTo = nullptr;
    return color->DeleteAttached(this);
}

bool cJXBufferDepthSurfaceW95DX::AttachTo(cJXBufferColorSurfaceW95DX* color) {
    // Any earlier colour surface is left first, so at most one is remembered.
    Detach();
    mAttachedTo = color;
    return true;
}

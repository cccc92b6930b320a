/*
 * Builds a full-screen flip chain and keeps its two ends apart: the visible front in mFrontSurface
 * and the back buffer in mSurface. Inherited operations work on mSurface, so they reach the back
 * buffer, while Flip and the first half of Restore address the front. CreatePrimary must succeed
 * before either is of use.
 */
#include "framework/gfx/cJXBufferPrimaryAndBackSurfaceW95DX.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXDirectDrawResult.h"

bool cJXBufferPrimaryAndBackSurfaceW95DX::CreatePrimary(JXColorFormat& format) {
    if (mCreated || GetDirectDraw() == nullptr)
        return false;
    mDescription = DDSURFACEDESC{};
    mDescription.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    mDescription.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_3DDEVICE | DDSCAPS_COMPLEX | DDSCAPS_FLIP;
    mDescription.dwBackBufferCount = 1;
    IDirectDrawSurface* front = nullptr;
    if (!JXDirectDrawOK(GetDirectDraw()->CreateSurface(&mDescription, &front, nullptr)))
        return false;
    mFrontSurface = front;
    DDSCAPS backCaps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    // The back buffer was made along with the front and is fetched from it, not created
    // separately.
    if (!JXDirectDrawOK(front->GetAttachedSurface(&backCaps, &back))) {
        ReleaseSurface();
        return false;
    }
    mSurface = back;
    DDPIXELFORMAT pixelFormat;
    JXColorFormat read;
    if (!GetPixelFormat(&read, &pixelFormat)) {
        ReleaseSurface();
        return false;
    }
    if (format.code == kJXColorDisplay && read.code != kJXColorNone)
        format = read;
    mInVideoMemory = true;
    mCreated = true;
    return true;
}

bool cJXBufferPrimaryAndBackSurfaceW95DX::Restore() {
    // The front comes first; if it cannot be restored, the back buffer is not tried.
    if (mFrontSurface == nullptr || !JXDirectDrawOK(mFrontSurface->Restore()))
        return false;
    return cJXBufferColorSurfaceW95DX::Restore();
}

bool cJXBufferPrimaryAndBackSurfaceW95DX::Flip() {
    if (mFrontSurface == nullptr)
        return false;
    auto flip = [&] { return mFrontSurface->Flip(nullptr, DDFLIP_WAIT); };
    return RetryIfLost(flip(), flip);
}

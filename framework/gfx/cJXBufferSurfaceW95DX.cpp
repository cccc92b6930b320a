/*
 * Keeps one DirectDraw surface and the state needed to lock, blit and flip it. SetBlitParams
 * stores flags and effects on the surface that will be the source, and a later Blit on the
 * destination reads them from there. GetPixel and SetPixel work through mBits and mPitch, which
 * Lock fills in, so they belong between Lock and Unlock. When DirectDraw reports a lost surface,
 * Lock and Blit call Restore and try once more.
 */
#include "framework/gfx/cJXBufferSurfaceW95DX.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/WindowRedraw.h"
#include "framework/gfx/cJXDirectDrawResult.h"

cJXBufferSurfaceW95DX::~cJXBufferSurfaceW95DX() {
    ReleaseSurface();
}

void cJXBufferSurfaceW95DX::ReleaseSurface() {
    // For a flip chain the surface is the reference to the back buffer taken from the chain.
    if (mSurface != nullptr)
        mSurface->Release();
    if (mFrontSurface != nullptr)
        mFrontSurface->Release();
    // Cleared pointers let the destructor run after Destroy without a second Release.
    mSurface = nullptr;
    mFrontSurface = nullptr;
    // The lock state goes with the surface, so an Unlock that comes later finds a count of 0 and
    // calls nothing.
    mLockCount = 0;
    mBits = nullptr;
    mPitch = 0;
}

bool cJXBufferSurfaceW95DX::Destroy() {
    ReleaseSurface();
    mCreated = false;
    return true;
}

bool cJXBufferSurfaceW95DX::IsLost() const {
    return mSurface == nullptr || mSurface->IsLost() == DDERR_SURFACELOST;
}

bool cJXBufferSurfaceW95DX::Restore() {
    if (mSurface == nullptr || !JXDirectDrawOK(mSurface->Restore()))
        return false;
    // The restored pixels are lost: every window's buffer goes on the screen again.
    BlitAllWindowsAgain();
    // Runs last and only after a successful restore. Having no callback still counts as success.
    if (mRestoreCallback != nullptr)
        mRestoreCallback(mRestoreUser, mRestoreValue);
    return true;
}

bool cJXBufferSurfaceW95DX::Lock() {
    if (mSurface == nullptr)
        return false;
    if (mLockCount > 0) {
        ++mLockCount;
        return true;
    }
    DDSURFACEDESC description;
    HRESULT result = mSurface->Lock(nullptr, &description, DDLOCK_WAIT, nullptr);
    // The second Lock runs only if Restore succeeded. Otherwise result stays DDERR_SURFACELOST and
    // the test below returns false with the count still 0.
    if (result == DDERR_SURFACELOST && Restore())
        result = mSurface->Lock(nullptr, &description, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr);
    if (!JXDirectDrawOK(result))
        return false;
    mBits = description.lpSurface;
    mPitch = description.lPitch;
    mLockCount = 1;
    return true;
}

bool cJXBufferSurfaceW95DX::Unlock() {
    if (mLockCount == 0)
        return true;
    if (mLockCount > 1) {
        --mLockCount;
        return true;
    }
    // If DirectDraw refuses, the count stays at 1, so a later Unlock tries again.
    if (!JXDirectDrawOK(mSurface->Unlock(mBits)))
        return false;
    mLockCount = 0;
    return true;
}

// Flags and effects are rebuilt from nothing on each call, so no setting from earlier parameters
// survives. Callers must add their own flags afterwards.
void cJXBufferSurfaceW95DX::SetCommonBlitParams(const JXBlitParams& params) {
    mBlitFlags = DDBLT_WAIT;
    mBlitEffects = DDBLTFX{};
    // Depth-tested blits only where the driver offers them (never under this host).
    if ((GetDirectDrawCaps()->dwCaps & DDCAPS_ZBLTS) != 0) {
        // When several depth tests are set, the first in this order wins: kJXBlitDepthLessEqual
        // with kJXBlitDepthLess gives opcode 4, not 2. The constant depth is considered only when
        // none of the three is set.
        if ((params.flags & (kJXBlitDepthLessEqual | kJXBlitDepthLess | kJXBlitDepthAlways2)) != 0) {
            mBlitFlags |= DDBLT_ZBUFFER;
            mBlitEffects.dwZBufferOpCode = (params.flags & kJXBlitDepthLessEqual) != 0 ? 4
                                           : (params.flags & kJXBlitDepthLess) != 0    ? 2
                                                                                       : 8;
        } else if ((params.flags & kJXBlitDepthConstant) != 0) {
            mBlitFlags |= DDBLT_ZBUFFER | DDBLT_ZBUFFERDESTCONSTOVERRIDE;
            mBlitEffects.dwZDestConst = params.depthConstant;
        }
    }
    if ((params.flags & kJXBlitMirrorLeftRight) != 0) {
        // DDBLT_DDFX makes Blt read dwDDFX. Both mirrors may be set together, since each one only
        // adds its bit.
        mBlitFlags |= DDBLT_DDFX;
        mBlitEffects.dwDDFX |= DDBLTFX_MIRRORLEFTRIGHT;
    }
    if ((params.flags & kJXBlitMirrorUpDown) != 0) {
        mBlitFlags |= DDBLT_DDFX;
        mBlitEffects.dwDDFX |= DDBLTFX_MIRRORUPDOWN;
    }
}

bool cJXBufferSurfaceW95DX::SetBlitParams(const JXBlitParams& params) {
    SetCommonBlitParams(params);
    if ((params.flags & kJXBlitColorKey) != 0)
        mBlitFlags |= DDBLT_KEYSRC;
    mBlitFlags |= DDBLT_ROP;
    mBlitEffects.dwROP = SRCCOPY;
    return true;
}

bool cJXBufferSurfaceW95DX::Fill(uint32_t value, const JXRect& rect) {
    return false;
}

uint16_t cJXBufferSurfaceW95DX::GetPixel(const JXPoint& point) {
    return GetPixel(point.x, point.y);
}

uint16_t cJXBufferSurfaceW95DX::GetPixel(int32_t x, int32_t y) {
    // mPitch counts bytes and the pixels are 16-bit, hence the halving: with a pitch of 1280,
    // pixel (3, 2) is at index 3 + 2 * 640 = 1283. Coordinates are not checked against the surface
    // size.
    return static_cast<const uint16_t*>(mBits)[x + y * (mPitch / 2)];
}

void cJXBufferSurfaceW95DX::SetPixel(const JXPoint& point, uint16_t value) {
    SetPixel(point.x, point.y, value);
}

void cJXBufferSurfaceW95DX::SetPixel(int32_t x, int32_t y, uint16_t value) {
    static_cast<uint16_t*>(mBits)[x + y * (mPitch / 2)] = value;
}

bool cJXBufferSurfaceW95DX::Blit(cJXBufferSurfaceW95DX* source, const JXRect& srcRect, const JXRect& dstRect) {
    if (mSurface == nullptr || source == nullptr || source->mSurface == nullptr)
        return false;
    auto blit = [&] {
        return mSurface->Blt(&dstRect, source->mSurface, &srcRect, source->mBlitFlags, &source->mBlitEffects);
    };
    HRESULT result = blit();
    // The error does not tell which of the two surfaces was lost, so each is asked and restored
    // only if needed. The source's restore callback runs before the second attempt.
    if (result == DDERR_SURFACELOST) {
        if (IsLost() && !Restore())
            return false;
        if (source->IsLost() && !source->Restore())
            return false;
        result = blit();
    }
    return JXDirectDrawOK(result);
}

bool cJXBufferSurfaceW95DX::AddAttached(cJXBufferSurfaceW95DX* other) {
    return mSurface != nullptr && other != nullptr && other->mSurface != nullptr &&
           JXDirectDrawOK(mSurface->AddAttachedSurface(other->mSurface));
}

bool cJXBufferSurfaceW95DX::DeleteAttached(cJXBufferSurfaceW95DX* other) {
    return mSurface != nullptr && other != nullptr && other->mSurface != nullptr &&
           JXDirectDrawOK(mSurface->DeleteAttachedSurface(0, other->mSurface));
}

bool cJXBufferSurfaceW95DX::Flip() {
    // A null target lets DirectDraw take the next surface of the flip chain.
    return mSurface != nullptr && JXDirectDrawOK(mSurface->Flip(nullptr, DDFLIP_WAIT));
}

bool cJXBufferSurfaceW95DX::FlipTo(cJXBufferSurfaceW95DX* other) {
    return mSurface != nullptr && other != nullptr && JXDirectDrawOK(mSurface->Flip(other->mSurface, DDFLIP_WAIT));
}

// Only the user pointer is kept, so it must stay valid for as long as the callback can run.
void cJXBufferSurfaceW95DX::SetRestoreCallback(JXRestoreCallback callback, void* user, uint32_t value) {
    mRestoreCallback = callback;
    mRestoreUser = user;
    mRestoreValue = value;
}

// One DirectDraw surface under a drawing buffer: nested locks, blits with the buffer's blit
// parameters, fills, pixel access, attachments, flips and the restore of lost surfaces (restore and
// retry once, then the owner's restore callback redraws).
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"
#include "host/DirectDraw.h"

class cJXBufferSurfaceW95DX {
public:
    cJXBufferSurfaceW95DX() = default;
    virtual ~cJXBufferSurfaceW95DX();
    cJXBufferSurfaceW95DX(const cJXBufferSurfaceW95DX&) = delete;
    cJXBufferSurfaceW95DX& operator=(const cJXBufferSurfaceW95DX&) = delete;

    virtual bool Destroy();
    // Gives a lost surface back its memory and runs the restore callback.
    virtual bool Restore();
    // Nested: only the first lock locks the memory; each needs its Unlock.
    virtual bool Lock();
    virtual bool Unlock();
    virtual bool SetBlitParams(const JXBlitParams& params);
    // The base kind has nothing to fill with.
    virtual bool Fill(uint32_t value, const JXRect& rect);
    virtual uint16_t GetPixel(const JXPoint& point);
    virtual uint16_t GetPixel(int32_t x, int32_t y);
    virtual void SetPixel(const JXPoint& point, uint16_t value);
    virtual void SetPixel(int32_t x, int32_t y, uint16_t value);
    // Copies srcRect of `source` into dstRect of this surface (scaling when the sizes differ) with the
    // source's blit flags and effects.
    virtual bool Blit(cJXBufferSurfaceW95DX* source, const JXRect& srcRect, const JXRect& dstRect);
    virtual bool AddAttached(cJXBufferSurfaceW95DX* other);
    virtual bool DeleteAttached(cJXBufferSurfaceW95DX* other);
    virtual bool Flip();
    virtual bool FlipTo(cJXBufferSurfaceW95DX* other);

    void SetRestoreCallback(JXRestoreCallback callback, void* user, uint32_t value);

    IDirectDrawSurface* GetSurface() const { return mSurface; }
    bool IsCreated() const { return mCreated; }
    bool IsInVideoMemory() const { return mInVideoMemory; }
    // DirectDraw's lost test; a surface that was never made counts as lost.
    bool IsLost() const;
    int32_t GetLockCount() const { return mLockCount; }
    void* GetBits() const { return mBits; }
    int32_t GetPitch() const { return mPitch; }
    DWORD GetBlitFlags() const { return mBlitFlags; }
    const DDBLTFX& GetBlitEffects() const { return mBlitEffects; }

protected:
    // Restores a lost surface once and calls `again`; the result of the retry.
    template <typename Call>
    bool RetryIfLost(HRESULT result, Call again);
    // Clears the depth-test and key flags common to every kind and sets the mirror effects.
    void SetCommonBlitParams(const JXBlitParams& params);
    void ReleaseSurface();

    IDirectDrawSurface* mSurface = nullptr;
    IDirectDrawSurface* mFrontSurface = nullptr;
    DDSURFACEDESC mDescription;
    DDBLTFX mBlitEffects;
    DWORD mBlitFlags = DDBLT_WAIT;
    bool mCreated = false;
    bool mInVideoMemory = false;
    int32_t mLockCount = 0;
    JXRestoreCallback mRestoreCallback = nullptr;
    void* mRestoreUser = nullptr;
    uint32_t mRestoreValue = 0;
    void* mBits = nullptr;
    int32_t mPitch = 0;
    int32_t mBitCount = 16;
};

template <typename Call>
bool cJXBufferSurfaceW95DX::RetryIfLost(HRESULT result, Call again) {
    if (result == DDERR_SURFACELOST) {
        if (!Restore())
            return false;
        result = again();
    }
    return result == DD_OK;
}

// The drawing buffer of the whole screen: the window tree draws into it and the graphic system
// presents it once per frame, by flipping a full-screen flip chain or by blitting into the window's
// primary surface; with a presenting device attached (the 3D library's), the device presents instead.
#pragma once

#include <vector>

#include "framework/gfx/cIJXScreenPresenter.h"
#include "framework/gfx/cJXBuffer.h"

class cIJXGraphicSystem;
class cJXBufferPrimarySurfaceW95DX;

struct JXSurfaceEntry {
    int32_t page = 0;
    cJXBufferColorSurfaceW95DX* color = nullptr;
    cJXBufferDepthSurfaceW95DX* depth = nullptr;
};

class cJXScreenBuffer : public cJXBuffer {
public:
    cJXScreenBuffer() = default;
    ~cJXScreenBuffer() override;

    bool Destroy() override;
    bool CreateSurfaces() override;
    bool DestroySurfaces() override;
    // False while the primary surface is missing or lost; then the base test.
    bool CheckSurfaces() override;
    int32_t GetWidth() override { return mScreenRect.right - mScreenRect.left; }
    int32_t GetHeight() override { return mScreenRect.bottom - mScreenRect.top; }
    bool ApplyPalette() override;

    virtual bool CreateScreen(int32_t width, int32_t height, bool wantFlipChain, const JXColorFormat& colorFormat,
                              cQLPalette* palette, const JXDepthFormat& depthFormat, int32_t pageCount,
                              int32_t depthSurfaceCount, uint32_t videoMemoryReserve);
    virtual bool IsScreenCreated() { return mScreenCreated; }
    virtual bool SetScreenRect(const JXRect& rect);
    virtual bool Present();
    virtual cJXBuffer* GetDrawBuffer() { return this; }
    virtual int32_t GetCurrentPage() { return mCurrentPage; }
    virtual bool SetCurrentPage(int32_t page);
    virtual void SelectMemory();
    virtual void ClipRectToScreen(JXRect* rect);
    virtual void ClampPointToScreen(JXPoint* point);
    virtual bool BuildScreenSurfaces();
    virtual bool CreateFlipChain();
    virtual bool InitFlipChain();
    virtual bool CreateDepthSurface();
    virtual bool AttachPalette();
    virtual bool CreateWindowedSurfaces();
    virtual bool BuildWindowedSurfaces();
    virtual bool ReleaseSurfaces();
    virtual cJXBufferColorSurfaceW95DX* GetPresentSurface();
    virtual cJXBufferColorSurfaceW95DX* GetColorSurfaceW95() { return mColorSurface; }
    virtual bool FlipToGDISurface();
    virtual cJXBufferColorSurfaceW95DX* GetFrontSurface();

    // A non-null device is attached and presents; null detaches it.
    void AttachAnimDevice(cIJXScreenPresenter* device);
    cIJXScreenPresenter* GetAnimDevice() const { return mDeviceAttached ? mDevice : nullptr; }
    // Hands the rectangle of a redrawn window to the attached device (no device: nothing).
    void AddScreenDamage(const JXRect& rect);

    const JXRect& GetScreenRect() const { return mScreenRect; }
    bool IsUsingFlipChain() const { return mFlipChainInUse; }
    bool UsesVideoMemory() const { return mUseVideoMemory; }
    const std::vector<JXSurfaceEntry>& GetPages() const { return mPages; }

private:
    bool IsPalettized() const { return mColorFormat.code == kJXColor4Bit || mColorFormat.code == kJXColor8Bit; }
    bool IsFullScreen() const;
    // Creates and releases textures until more than the reserve was had; false when it could not.
    bool ReserveFits();
    // The base buffer's surfaces with another placement.
    bool AllocateSurfacesAt(int32_t placement);

    JXRect mScreenRect{0, 0, 0, 0};
    bool mScreenCreated = false;
    bool mFlipChainInUse = true;
    cIJXGraphicSystem* mGraphicSystem = nullptr;
    bool mUseVideoMemory = true;
    bool mWantFlipChain = false;
    uint32_t mVideoMemoryReserve = 131072;
    int32_t mPageCount = 0;
    int32_t mDepthSurfaceCount = 0;
    int32_t mCurrentPage = -1;
    int32_t mDepthAttached = 0;
    bool mDeviceAttached = false;
    cIJXScreenPresenter* mDevice = nullptr;
    cJXBufferPrimarySurfaceW95DX* mPrimary = nullptr;
    std::vector<JXSurfaceEntry> mPages;
};

/*
 * Builds, presents and tears down the surfaces behind the screen. CreateScreen stores the wanted
 * format, page counts and memory reserve, and BuildScreenSurfaces then makes either a flip chain
 * or a primary surface with separate drawing pages. DestroySurfaces and CreateSurfaces can later
 * drop and rebuild the surfaces from those stored values, while after Destroy a new CreateScreen
 * is needed. The full-screen state is asked of the graphic system at each call, so building and
 * presenting have to happen under the same state.
 */
#include "framework/gfx/cJXScreenBuffer.h"

#include <algorithm>

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXBufferDepthSurfaceW95DX.h"
#include "framework/gfx/cJXBufferPrimaryAndBackSurfaceW95DX.h"
#include "framework/gfx/cJXBufferPrimarySurfaceW95DX.h"
#include "framework/gfx/cJXDirectDrawResult.h"
#include "framework/gfx/cJXMainWindowW95.h"

cJXScreenBuffer::~cJXScreenBuffer() {
    ReleaseSurfaces();
}

bool cJXScreenBuffer::IsFullScreen() const {
    return mGraphicSystem != nullptr && mGraphicSystem->IsFullScreen();
}

bool cJXScreenBuffer::Destroy() {
    ReleaseSurfaces();
    mScreenCreated = false;
    mCreated = false;
    return true;
}

bool cJXScreenBuffer::CreateSurfaces() {
    if (!mScreenCreated || !BuildScreenSurfaces())
        return false;
    mCreated = true;
    return true;
}

bool cJXScreenBuffer::DestroySurfaces() {
    if (!mScreenCreated)
        return false;
    ReleaseSurfaces();
    mCreated = false;
    return true;
}

// A flip chain has no mPrimary, so there the base test decides alone.
bool cJXScreenBuffer::CheckSurfaces() {
    if (mPrimary != nullptr && (!mPrimary->IsCreated() || mPrimary->IsLost()))
        return false;
    return cJXBuffer::CheckSurfaces();
}

bool cJXScreenBuffer::ApplyPalette() {
    if (!IsPalettized() || GetPresentSurface() == nullptr || mPalette == nullptr)
        return false;
    return mColorSurface->SetPalette(mPalette);
}

bool cJXScreenBuffer::CreateScreen(int32_t width, int32_t height, bool wantFlipChain, const JXColorFormat& colorFormat,
                                   cQLPalette* palette, const JXDepthFormat& depthFormat, int32_t pageCount,
                                   int32_t depthSurfaceCount, uint32_t videoMemoryReserve) {
    // A second call changes nothing: the new size, format and counts are ignored until Destroy.
    if (mScreenCreated)
        return true;
    if (mCreated)
        return false;
    // Needed before the build, since IsFullScreen answers false without a graphic system and a
    // flip chain would then not be chosen.
    mGraphicSystem = GetFrameWorkInterface() != nullptr ? GetFrameWorkInterface()->GetGraphicSystem() : nullptr;
    if (width == 0 || height == 0)
        return false;
    if (gJXGraphicSettings.systemMemorySurfaces)
        mUseVideoMemory = false;
    mBounds = JXRect{0, 0, width, height};
    mScreenRect = mBounds;
    mColorFormat = colorFormat;
    mPalette = palette;
    mWantFlipChain = wantFlipChain;
    mPageCount = pageCount;
    mDepthSurfaceCount = depthSurfaceCount;
    mVideoMemoryReserve = videoMemoryReserve;
    // With no depth surfaces asked for, zero bits keep both build paths from making one.
    mDepthFormat.bits = depthSurfaceCount != 0 ? depthFormat.bits : 0;
    if (!BuildScreenSurfaces())
        return false;
    DDPIXELFORMAT pixelFormat;
    JXColorFormat read;
    if (mColorSurface == nullptr || !mColorSurface->GetPixelFormat(&read, &pixelFormat)) {
        ReleaseSurfaces();
        return false;
    }
    // The display may give another layout than the one asked for, so the format read back from the
    // surface replaces it, and a later rebuild starts from it.
    mColorFormat = read;
    mScreenCreated = true;
    mCreated = true;
    return true;
}

// GetWidth and GetHeight follow this rectangle at once, but mBounds, the area Present copies from,
// keeps its size until the next windowed build.
bool cJXScreenBuffer::SetScreenRect(const JXRect& rect) {
    mScreenRect = rect;
    if (mDeviceAttached && mDevice != nullptr)
        mDevice->UpdateClientOrigin();
    return true;
}

// An attached device goes first, and its outcome is not reported. Otherwise a flip chain in full
// screen is flipped, and everything else, full screen without a chain included, copies the drawing
// surface to mScreenRect on the primary.
bool cJXScreenBuffer::Present() {
    cJXBufferColorSurfaceW95DX* present = GetPresentSurface();
    if (mDeviceAttached && mDevice != nullptr) {
        mDevice->Present();
        return true;
    }
    if (present == nullptr || mColorSurface == nullptr)
        return false;
    if (IsFullScreen() && mFlipChainInUse)
        return present->Flip();
    return present->Blit(mColorSurface, mBounds, mScreenRect);
}

bool cJXScreenBuffer::SetCurrentPage(int32_t page) {
    if (page == mCurrentPage || mPages.size() < 2)
        return true;
    if (mDepthSurfaceCount == 2 && mPages[1].depth != nullptr && !mPages[1].depth->Flip())
        return false;
    if (mPageCount == 2 && mPages[1].color != nullptr && !mPages[1].color->Flip())
        return false;
    return true;
}

void cJXScreenBuffer::SelectMemory() {
    mUseVideoMemory = !gJXGraphicSettings.systemMemorySurfaces;
}

// Works on exclusive right and bottom edges. On a 640 wide screen, -50 to -10 becomes 0 to 0, and
// 700 to 800 becomes 700 to 640: a rectangle wholly outside ends up empty or inverted, so callers
// have to treat left >= right as nothing to draw.
void cJXScreenBuffer::ClipRectToScreen(JXRect* rect) {
    rect->left = std::max<int32_t>(rect->left, 0);
    rect->top = std::max<int32_t>(rect->top, 0);
    rect->right = std::min(rect->right, GetWidth());
    rect->bottom = std::min(rect->bottom, GetHeight());
    JXPoint corner{rect->right, rect->bottom};
    ClampPointToScreen(&corner);
    rect->right = corner.x;
    rect->bottom = corner.y;
}

void cJXScreenBuffer::ClampPointToScreen(JXPoint* point) {
    // The upper limit is the width itself, not width - 1, because ClipRectToScreen passes
    // exclusive edges through here.
    point->x = std::clamp<int32_t>(point->x, 0, GetWidth());
    point->y = std::clamp<int32_t>(point->y, 0, GetHeight());
}

// GetPresentSurface repeats this test, so the two have to change together.
bool cJXScreenBuffer::BuildScreenSurfaces() {
    if (IsFullScreen() && mWantFlipChain)
        return CreateFlipChain();
    return CreateWindowedSurfaces();
}

bool cJXScreenBuffer::CreateFlipChain() {
    mFlipChainInUse = true;
    mColorSurface = new cJXBufferPrimaryAndBackSurfaceW95DX();
    if (!InitFlipChain()) {
        ReleaseSurfaces();
        return false;
    }
    mColorSurface->SetBlitParams(mBlitParams);
    mColorSurface->SetRestoreCallback(mRestoreCallback, mRestoreUser, mRestoreValue);
    // The only entry of a flip chain: it sits at index 0 although its page is 1, so the loop over
    // extra pages in ReleaseSurfaces finds nothing.
    mPages.push_back({1, mColorSurface, mDepthSurface});
    return true;
}

bool cJXScreenBuffer::InitFlipChain() {
    auto* chain = static_cast<cJXBufferPrimaryAndBackSurfaceW95DX*>(mColorSurface);
    if (!chain->CreatePrimary(mColorFormat))
        return false;
    if (mDepthFormat.bits > 0 && !CreateDepthSurface())
        return false;
    if (IsPalettized())
        return AttachPalette();
    return true;
}

bool cJXScreenBuffer::CreateDepthSurface() {
    mDepthSurface = new cJXBufferDepthSurfaceW95DX();
    if (!BuildDepthSurface()) {
        delete mDepthSurface;
        mDepthSurface = nullptr;
        return false;
    }
    mDepthSurface->SetBlitParams(mBlitParams);
    mDepthAttached = 1;
    return true;
}

bool cJXScreenBuffer::AttachPalette() {
    return mPalette != nullptr && GetPresentSurface() != nullptr && GetPresentSurface()->SetPalette(mPalette);
}

bool cJXScreenBuffer::CreateWindowedSurfaces() {
    mFlipChainInUse = false;
    return BuildWindowedSurfaces();
}

// Tries out the reserve by really allocating: eight 64 x 64 surfaces, then 128 x 128 ones, until
// the sum passes the reserve. At 16 bits the first eight give 65536 bytes and each further one
// 32768, so the default reserve of 131072 is passed by the eleventh.
bool cJXScreenBuffer::ReserveFits() {
    std::vector<cJXBufferColorSurfaceW95DX*> probes;
    uint64_t sum = 0;
    bool fits = false;
    for (int i = 0;; ++i) {
        const int32_t side = i < 8 ? 64 : 128;
        auto* probe = new cJXBufferColorSurfaceW95DX();
        JXColorFormat format = mColorFormat;
        if (!probe->Create(side, side, format, 3, true)) {
            delete probe;
            break;
        }
        probes.push_back(probe);
        sum += static_cast<uint64_t>(mColorFormat.bits / 8) * side * side;
        if (sum > mVideoMemoryReserve) {
            fits = true;
            break;
        }
    }
    for (cJXBufferColorSurfaceW95DX* probe : probes)
        delete probe;
    return fits;
}

// Makes the surfaces first and attaches them last, so that a shortage of video memory shows up
// before anything is linked. If the depth surface, an extra page or the reserve fails in video
// memory, the whole build runs once more in system memory; placement is then 0, so it cannot
// recurse again.
bool cJXScreenBuffer::BuildWindowedSurfaces() {
    const int32_t placement = mUseVideoMemory ? 3 : 0;
    const int32_t depthBits = mDepthFormat.bits;
    auto fail = [&] {
        ReleaseSurfaces();
        return false;
    };
    // Video memory did not work out: the whole screen again in system memory.
    auto inSystemMemory = [&] {
        ReleaseSurfaces();
        mUseVideoMemory = false;
        return BuildWindowedSurfaces();
    };
    mPrimary = new cJXBufferPrimarySurfaceW95DX();
    JXColorFormat primaryFormat = mColorFormat;
    if (!mPrimary->CreatePrimary(primaryFormat))
        return fail();
    if (IsPalettized() && !AttachPalette())
        return fail();
    if (!IsFullScreen() && !mPrimary->SetClipperWindow(gMainWindowHandle))
        return fail();
    // Index 0 is the primary, 1 the buffer's own surfaces, 2 and up the extra pages;
    // ReleaseSurfaces relies on this order.
    mPages.push_back({0, mPrimary, nullptr});

    // The buffer's own colour surface, without depth; the depth surface follows on its own.
    mDepthFormat.bits = 0;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    mBounds = JXRect{0, 0, width, height};
    bool made = AllocateSurfacesAt(placement);
    if (!made && placement == 3)
        made = AllocateSurfacesAt(0);
    // Put back before any retry, because the second run reads its depth from mDepthFormat.
    mDepthFormat.bits = depthBits;
    if (!made)
        return fail();
    if (mDepthSurfaceCount >= 1 && depthBits > 0) {
        mDepthSurface = new cJXBufferDepthSurfaceW95DX();
        if (!mDepthSurface->Create(width, height, mDepthFormat, placement))
            return placement == 3 ? inSystemMemory() : fail();
        mDepthSurface->SetBlitParams(mBlitParams);
        mDepthSurface->SetRestoreCallback(mRestoreCallback, mRestoreUser, mRestoreValue);
    }
    mPages.push_back({1, mColorSurface, mDepthSurface});
    for (int32_t page = 2; page <= mPageCount; ++page) {
        JXSurfaceEntry entry{page, new cJXBufferColorSurfaceW95DX(), nullptr};
        // Listed before Create, so that ReleaseSurfaces also frees a page whose creation failed.
        mPages.push_back(entry);
        JXColorFormat format = mColorFormat;
        if (!entry.color->Create(width, height, format, placement, false))
            return placement == 3 ? inSystemMemory() : fail();
        if (mDepthSurfaceCount >= 2) {
            mPages.back().depth = new cJXBufferDepthSurfaceW95DX();
            if (!mPages.back().depth->Create(width, height, mDepthFormat, placement))
                return placement == 3 ? inSystemMemory() : fail();
        }
    }
    if (placement == 3 && !ReserveFits())
        return inSystemMemory();
    for (size_t page = 2; page < mPages.size(); ++page) {
        if (mPages[1].depth != nullptr && mPages[page].depth != nullptr &&
            !mPages[1].depth->AddAttached(mPages[page].depth))
            return fail();
    }
    // A refused attachment is not an error; mDepthAttached stays 0 and ReleaseSurfaces then skips
    // the detach.
    if (mPages[1].color != nullptr && mPages[1].depth != nullptr && mPages[1].color->AddAttached(mPages[1].depth)) {
        mPages[1].depth->AttachTo(mPages[1].color);
        mDepthAttached = 1;
    }
    for (size_t page = 2; page < mPages.size(); ++page) {
        if (!mPages[1].color->AddAttached(mPages[page].color))
            return fail();
    }
    for (int32_t page = mPageCount; page >= 1; --page) {
        if (!SetCurrentPage(page))
            return fail();
    }
    return true;
}

bool cJXScreenBuffer::AllocateSurfacesAt(int32_t placement) {
    const int32_t kept = mPlacement;
    mPlacement = placement;
    const bool made = AllocateSurfaces();
    mPlacement = kept;
    return made;
}

bool cJXScreenBuffer::ReleaseSurfaces() {
    mCreated = false;
    if (!mPages.empty()) {
        if (mDepthAttached != 0 && mPages.size() > 1 && mPages[1].depth != nullptr && mPages[1].color != nullptr)
            mPages[1].depth->Detach();
        // Extra pages are unlinked from page 1 before they are deleted. Entries 0 and 1 are left
        // out: they point at mPrimary and the base buffer's surfaces, which are dealt with below.
        for (size_t page = mPages.size() - 1; page >= 2; --page) {
            if (mPages[1].color != nullptr && mPages[page].color != nullptr)
                mPages[1].color->DeleteAttached(mPages[page].color);
            delete mPages[page].depth;
            delete mPages[page].color;
        }
        mPages.clear();
    }
    mDepthAttached = 0;
    FreeSurfaces();
    delete mPrimary;
    mPrimary = nullptr;
    return true;
}

cJXBufferColorSurfaceW95DX* cJXScreenBuffer::GetPresentSurface() {
    if (IsFullScreen() && mWantFlipChain)
        return mColorSurface;
    return mPrimary;
}

// GDI draws on its own surface, which flipping may have moved off the screen; this brings it back
// to the front so that system dialogs can be seen.
bool cJXScreenBuffer::FlipToGDISurface() {
    if (GetDirectDraw() == nullptr || !JXDirectDrawOK(GetDirectDraw()->FlipToGDISurface()))
        return false;
    // The window tree redraws itself every frame, so nothing needs invalidating here.
    return true;
}

cJXBufferColorSurfaceW95DX* cJXScreenBuffer::GetFrontSurface() {
    return mPrimary != nullptr ? mPrimary : mColorSurface;
}

// The device is borrowed: it is never deleted here and has to be detached with null before it goes
// away.
void cJXScreenBuffer::AttachAnimDevice(cIJXScreenPresenter* device) {
    mDevice = device;
    mDeviceAttached = device != nullptr;
}

void cJXScreenBuffer::AddScreenDamage(const JXRect& rect) {
    if (mDeviceAttached && mDevice != nullptr)
        mDevice->AddScreenDamage(rect);
}

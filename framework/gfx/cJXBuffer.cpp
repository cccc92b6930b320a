/*
 * Implements a drawing buffer on top of a colour surface and an optional depth surface. The buffer
 * keeps its own record of size, formats, palette, blit parameters and restore callback, and passes
 * these on both when surfaces are built and when a setting changes later, so surfaces can be freed
 * and rebuilt from it. Clipping calls trim their rectangles and then use the raw or unclipped
 * path, which hands rectangles to the surface unchanged. Code that touches pixels directly has to
 * hold a memory lock for as long as it uses the bits.
 */
#include "framework/gfx/cJXBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/gfx/JXColorPacking.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXBufferDepthSurfaceW95DX.h"

namespace {

// The cast is unchecked: any cIJXBuffer passed as a source must really be a cJXBuffer or derived
// from it. Null stays null.
cJXBuffer* AsBuffer(cIJXBuffer* buffer) {
    return static_cast<cJXBuffer*>(buffer);
}

// Only kinds within this mask lock the surface's memory; for others the lock calls just keep their
// books.
bool IsMemoryKind(uint32_t kind) {
    return (kind & kJXLockMemoryKinds) != 0;
}

// Pixel `x` of row `y` of locked memory with a pitch in bytes.
template <typename T>
T* PixelAt(void* bits, int32_t pitch, int32_t x, int32_t y) {
    // The row offset is in bytes and widened before the multiplication, while x counts pixels of
    // type T: y = 2, x = 3 with a pitch of 1280 and 16-bit pixels lies 2560 + 6 = 2566 bytes in.
    return reinterpret_cast<T*>(static_cast<uint8_t*>(bits) + static_cast<ptrdiff_t>(y) * pitch) + x;
}

}  // namespace

cJXBuffer::~cJXBuffer() {
    // A derived class may have freed the surfaces already; the pointers are null then and this
    // does nothing more.
    cJXBuffer::FreeSurfaces();
}

// ---- life cycle

bool cJXBuffer::Init(int32_t width, int32_t height, const JXColorFormat& colorFormat, cQLPalette* palette,
                     const JXDepthFormat& depthFormat, int32_t placement, bool texture) {
    // A created buffer must be destroyed before it can be set up anew, as AllocateSurfaces would
    // overwrite the pointers to the old surfaces.
    if (mCreated || width <= 0 || height <= 0)
        return false;
    mBounds = JXRect{0, 0, width, height};
    mColorFormat = colorFormat;
    mPalette = palette;
    mDepthFormat = depthFormat;
    mPlacement = placement;
    mTexture = texture;
    if (!AllocateSurfaces())
        return false;
    mCreated = true;
    return true;
}

// Size, formats and the other settings survive, so CreateSurfaces can build the same buffer again.
bool cJXBuffer::Destroy() {
    FreeSurfaces();
    mCreated = false;
    return true;
}

// The old surfaces must have been freed before this. mCreated is not touched here; CheckSurfaces
// sets it once it finds the surfaces in order.
bool cJXBuffer::CreateSurfaces() {
    return AllocateSurfaces();
}

bool cJXBuffer::DestroySurfaces() {
    if (!FreeSurfaces())
        return false;
    mCreated = false;
    return true;
}

bool cJXBuffer::AllocateSurfaces() {
    mColorSurface = new cJXBufferColorSurfaceW95DX();
    // BuildSurfaces deletes a depth surface it could not finish, so after a failure only the
    // colour surface is left to remove and both pointers end up null.
    if (!BuildSurfaces()) {
        delete mColorSurface;
        mColorSurface = nullptr;
        return false;
    }
    return true;
}

bool cJXBuffer::BuildSurfaces() {
    if (!mColorSurface->Create(mBounds.right, mBounds.bottom, mColorFormat, mPlacement, mTexture))
        return false;
    // Hands over what was set while no surface existed; otherwise a colour key or callback given
    // before Init would be lost.
    mColorSurface->SetBlitParams(mBlitParams);
    mColorSurface->SetRestoreCallback(mRestoreCallback, mRestoreUser, mRestoreValue);
    if ((mColorFormat.code == kJXColor4Bit || mColorFormat.code == kJXColor8Bit) && mPalette != nullptr)
        mColorSurface->SetPalette(mPalette);
    // A depth format of 0 bits means that no depth surface is wanted, which counts as success.
    if (mDepthFormat.bits == 0)
        return true;
    mDepthSurface = new cJXBufferDepthSurfaceW95DX();
    if (!BuildDepthSurface()) {
        delete mDepthSurface;
        mDepthSurface = nullptr;
        return false;
    }
    mDepthSurface->SetBlitParams(mBlitParams);
    mDepthSurface->SetRestoreCallback(mRestoreCallback, mRestoreUser, mRestoreValue);
    return true;
}

bool cJXBuffer::BuildDepthSurface() {
    // The depth surface follows the colour surface into video memory or stays out of it with it,
    // going by where the colour surface really ended up and not by mPlacement.
    const int32_t placement = mColorSurface->IsInVideoMemory() ? 3 : 0;
    if (!mDepthSurface->Create(mBounds.right, mBounds.bottom, mDepthFormat, placement))
        return false;
    // The link is made from both sides, and either one failing makes BuildSurfaces drop the depth
    // surface.
    if (!mColorSurface->AddAttached(mDepthSurface))
        return false;
    return mDepthSurface->AttachTo(mColorSurface);
}

// The depth surface goes first because it is attached to the colour surface. The lock records are
// cleared as well, since locks on the old surfaces mean nothing for new ones. Calling it again is
// harmless.
bool cJXBuffer::FreeSurfaces() {
    if (mDepthSurface != nullptr) {
        mDepthSurface->Destroy();
        delete mDepthSurface;
        mDepthSurface = nullptr;
    }
    if (mColorSurface != nullptr) {
        mColorSurface->Destroy();
        delete mColorSurface;
        mColorSurface = nullptr;
    }
    mColorLockKinds = 0;
    mDepthLockKinds = 0;
    mLockCount = 0;
    return true;
}

// ---- locking

bool cJXBuffer::LockColor(uint32_t kind) {
    // The surface is locked before anything is recorded, so a failed lock leaves the records
    // unchanged and must not be paired with an unlock.
    if (IsMemoryKind(kind) && (mColorSurface == nullptr || !mColorSurface->Lock()))
        return false;
    mColorLockKinds |= kind;
    // The count rises with each successful colour or depth lock, while the masks only tell which
    // kinds are held.
    ++mLockCount;
    return true;
}

bool cJXBuffer::UnlockColor(uint32_t kind) {
    // If the surface refuses, the lock stays on record.
    if (IsMemoryKind(kind) && (mColorSurface == nullptr || !mColorSurface->Unlock()))
        return false;
    mColorLockKinds &= ~kind;
    --mLockCount;
    return true;
}

// Works like LockColor on the depth surface, with a mask of its own but the shared mLockCount. A
// buffer without depth refuses the memory kinds.
bool cJXBuffer::LockDepth(uint32_t kind) {
    if (IsMemoryKind(kind) && (mDepthSurface == nullptr || !mDepthSurface->Lock()))
        return false;
    mDepthLockKinds |= kind;
    ++mLockCount;
    return true;
}

bool cJXBuffer::UnlockDepth(uint32_t kind) {
    if (IsMemoryKind(kind) && (mDepthSurface == nullptr || !mDepthSurface->Unlock()))
        return false;
    mDepthLockKinds &= ~kind;
    --mLockCount;
    return true;
}

// Brings mCreated in line with the surfaces' real state, as video memory surfaces can be lost at
// run time. A missing surface is passed over, so a buffer without depth is judged by its colour
// surface alone.
bool cJXBuffer::CheckSurfaces() {
    for (cJXBufferSurfaceW95DX* surface :
         {static_cast<cJXBufferSurfaceW95DX*>(mColorSurface), static_cast<cJXBufferSurfaceW95DX*>(mDepthSurface)}) {
        if (surface != nullptr && (!surface->IsCreated() || surface->IsLost())) {
            mCreated = false;
            return false;
        }
    }
    mCreated = true;
    return true;
}

// ---- geometry and formats

void cJXBuffer::GetBounds(JXRect* bounds) {
    *bounds = JXRect{0, 0, GetWidth(), GetHeight()};
}

uint32_t cJXBuffer::GetMemorySize() {
    const auto width = static_cast<uint32_t>(mBounds.right);
    const auto height = static_cast<uint32_t>(mBounds.bottom);
    // Rounds the width up to a multiple of 4 pixels: 5 becomes (4 | 3) + 1 = 8, while 4 stays (3 |
    // 3) + 1 = 4.
    const uint32_t paddedWidth = ((width - 1) | 3) + 1;
    uint32_t size = 0;
    if (mColorSurface != nullptr)
        size += height * static_cast<uint32_t>(mColorFormat.bits / 8) * paddedWidth;
    if (mDepthSurface != nullptr)
        size += height * static_cast<uint32_t>(mDepthFormat.bits / 8) * paddedWidth;
    return size;
}

// Returns the palette used before, which the buffer does not delete. Null can mean a refusal or
// simply that there was no earlier palette.
cQLPalette* cJXBuffer::SetPalette(cQLPalette* palette) {
    if ((mColorFormat.code != kJXColor4Bit && mColorFormat.code != kJXColor8Bit) || palette == nullptr)
        return nullptr;
    cQLPalette* previous = mPalette;
    mPalette = palette;
    ApplyPalette();
    return previous;
}

bool cJXBuffer::ApplyPalette() {
    // Without a surface the palette still stays in mPalette, and BuildSurfaces applies it later.
    if ((mColorFormat.code != kJXColor4Bit && mColorFormat.code != kJXColor8Bit) || mPalette == nullptr ||
        mColorSurface == nullptr)
        return false;
    return mColorSurface->SetPalette(mPalette);
}

bool cJXBuffer::IsInVideoMemory() {
    // A missing surface does not count against the answer; only an existing one outside video
    // memory makes it false.
    return (mColorSurface == nullptr || mColorSurface->IsInVideoMemory()) &&
           (mDepthSurface == nullptr || mDepthSurface->IsInVideoMemory());
}

// ---- fills

bool cJXBuffer::FillAll(uint32_t color, const JXRect* clip) {
    return FillRect(color, mBounds, clip);
}

bool cJXBuffer::FillRectCoords(uint32_t color, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               const JXRect* clip) {
    return FillRect(color, JXRect{left, top, right, bottom}, clip);
}

// Trims the rectangle to the buffer and then to the clip, both in buffer coordinates. Having
// nothing left to fill is a success, so false means that the surface is missing or its fill
// failed.
bool cJXBuffer::FillRect(uint32_t color, const JXRect& rect, const JXRect* clip) {
    JXRect r = rect;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // In a buffer 640 wide, 600 to 700 becomes 600 to 640, and 650 to 700 returns at once because
    // its left edge is already outside.
    if (r.right > width) {
        r.right = width;
        if (r.left >= width)
            return true;
    }
    if (r.left < 0) {
        r.left = 0;
        if (r.right <= 0)
            return true;
    }
    if (r.bottom > height) {
        r.bottom = height;
        if (r.top >= height)
            return true;
    }
    if (r.top < 0) {
        r.top = 0;
        if (r.bottom <= 0)
            return true;
    }
    // The clip can only shrink what the bounds left over, so a clip larger than the buffer does no
    // harm.
    if (clip != nullptr) {
        if (r.right > clip->right) {
            r.right = clip->right;
            if (r.left >= clip->right)
                return true;
        }
        if (clip->left > r.left) {
            r.left = clip->left;
            if (clip->left >= r.right)
                return true;
        }
        if (r.bottom > clip->bottom) {
            r.bottom = clip->bottom;
            if (r.top >= clip->bottom)
                return true;
        }
        if (clip->top > r.top) {
            r.top = clip->top;
            if (clip->top >= r.bottom)
                return true;
        }
    }
    // Catches a rectangle that was empty or inverted from the start, which the edge tests let
    // through.
    if (r.left >= r.right || r.top >= r.bottom)
        return true;
    return mColorSurface != nullptr && mColorSurface->Fill(color, r);
}

bool cJXBuffer::FillAllUnclipped(uint32_t color) {
    return FillRectUnclipped(color, mBounds);
}

bool cJXBuffer::FillRectCoordsUnclipped(uint32_t color, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return FillRectUnclipped(color, JXRect{left, top, right, bottom});
}

// The rectangle reaches the surface as given, so the caller must keep it inside the buffer.
bool cJXBuffer::FillRectUnclipped(uint32_t color, const JXRect& rect) {
    return mColorSurface != nullptr && mColorSurface->Fill(color, rect);
}

bool cJXBuffer::FillDepthAll(uint32_t value) {
    return FillDepthRect(value, mBounds);
}

bool cJXBuffer::FillDepthRect(uint32_t value, const JXRect& rect) {
    return mDepthSurface != nullptr && mDepthSurface->Fill(value, rect);
}

// ---- pixel access

uint16_t cJXBuffer::GetPixel(int32_t x, int32_t y) {
#ifndef NDEBUG
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight() || mColorSurface == nullptr ||
        mColorSurface->GetBits() == nullptr)
        return 0;
#endif
    // The range and lock checks above exist only in debug builds. In a release build the caller
    // alone ensures valid coordinates and a held kJXLockPixels lock.
    return mColorSurface->GetPixel(x, y);
}

void cJXBuffer::PutPixel(int32_t x, int32_t y, uint32_t value) {
#ifndef NDEBUG
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight() || mColorSurface == nullptr ||
        mColorSurface->GetBits() == nullptr)
        return;
#endif
    // Only the low 16 bits are stored. The same preconditions hold as for GetPixel.
    mColorSurface->SetPixel(x, y, static_cast<uint16_t>(value));
}

uint16_t cJXBuffer::GetDepth(int32_t x, int32_t y) {
#ifndef NDEBUG
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight() || mDepthSurface == nullptr ||
        mDepthSurface->GetBits() == nullptr)
        return 0;
#endif
    return mDepthSurface->GetPixel(x, y);
}

// Needs the depth lock, not the colour lock, and otherwise the same care as PutPixel.
void cJXBuffer::PutDepth(int32_t x, int32_t y, uint32_t value) {
#ifndef NDEBUG
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight() || mDepthSurface == nullptr ||
        mDepthSurface->GetBits() == nullptr)
        return;
#endif
    mDepthSurface->SetPixel(x, y, static_cast<uint16_t>(value));
}

// ---- blit parameters

bool cJXBuffer::SetColorKey(uint32_t key) {
    // Changes the buffer's own copy first and then sends the whole set to both surfaces through
    // SetBlitParams, so buffer and surfaces keep the same parameters.
    mBlitParams.colorKey = key;
    mBlitParams.flags |= kJXBlitColorKey;
    // With this flag set, changing the key also switches on a constant depth of 0; ClearColorKey
    // does the same.
    if ((mBlitParams.flags & kJXBlitKeyDepthConstant) != 0) {
        mBlitParams.flags |= kJXBlitDepthConstant;
        mBlitParams.depthConstant = 0;
    }
    return SetBlitParams(mBlitParams);
}

bool cJXBuffer::ClearColorKey() {
    // Only the flag goes; the key's value stays in mBlitParams.
    mBlitParams.flags &= ~kJXBlitColorKey;
    if ((mBlitParams.flags & kJXBlitKeyDepthConstant) != 0) {
        mBlitParams.flags |= kJXBlitDepthConstant;
        mBlitParams.depthConstant = 0;
    }
    return SetBlitParams(mBlitParams);
}

bool cJXBuffer::SetDepthTest(uint32_t flags) {
    // The flags are added to those already set. To replace one depth test by another, call
    // ClearDepthTest first.
    mBlitParams.flags |= flags;
    // The surfaces turn the flags into a hardware depth test only where the driver has one.
    return SetBlitParams(mBlitParams);
}

bool cJXBuffer::ClearDepthTest() {
    mBlitParams.flags &= ~kJXBlitDepthMask;
    return SetBlitParams(mBlitParams);
}

// Replaces the whole set, including flags set earlier by SetColorKey or SetDepthTest. It is kept
// for surfaces built later.
bool cJXBuffer::SetBlitParams(const JXBlitParams& params) {
    mBlitParams = params;
    if (mColorSurface != nullptr)
        mColorSurface->SetBlitParams(mBlitParams);
    if (mDepthSurface != nullptr)
        mDepthSurface->SetBlitParams(mBlitParams);
    return true;
}

// ---- blits

bool cJXBuffer::BlitWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                               const JXBlitParams& params) {
    // The parameters are not put back afterwards: they stay in force for later blits, here and in
    // the other WithParams calls.
    SetBlitParams(params);
    return Blit(source, srcRect, dstRect, nullptr);
}

// Clips a blit without scaling: whatever is cut from an edge of the destination is cut from the
// same edge of the source, pixel for pixel. The two rectangles should therefore have the same
// size; StretchBlit handles the others. Nothing visible counts as success.
bool cJXBuffer::Blit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, const JXRect* clip) {
    JXRect d = dstRect;
    JXRect s = srcRect;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // With a width of 640, a destination of 600 to 700 and a source of 0 to 100, both lose 60
    // pixels: the source ends at 40 and the destination at 640.
    if (d.right > width) {
        s.right -= d.right - width;
        d.right = width;
        if (d.left >= width)
            return true;
    }
    if (d.left < 0) {
        // d.left is negative here, so subtracting it moves the source to the right: -10 skips the
        // first 10 source columns.
        s.left -= d.left;
        d.left = 0;
        if (d.right <= 0)
            return true;
    }
    if (d.bottom > height) {
        s.bottom -= d.bottom - height;
        d.bottom = height;
        if (d.top >= height)
            return true;
    }
    if (d.top < 0) {
        s.top -= d.top;
        d.top = 0;
        if (d.bottom <= 0)
            return true;
    }
    // There are no early returns in this part; a clip that misses the rectangle leaves it
    // inverted, and the test after it ends the blit.
    if (clip != nullptr) {
        if (d.right > clip->right) {
            s.right -= d.right - clip->right;
            d.right = clip->right;
        }
        if (d.left < clip->left) {
            s.left += clip->left - d.left;
            d.left = clip->left;
        }
        if (d.bottom > clip->bottom) {
            s.bottom -= d.bottom - clip->bottom;
            d.bottom = clip->bottom;
        }
        if (d.top < clip->top) {
            s.top += clip->top - d.top;
            d.top = clip->top;
        }
    }
    if (d.left >= d.right || d.top >= d.bottom)
        return true;
    return BlitRaw(source, s, d);
}

bool cJXBuffer::BlitRawWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                  const JXBlitParams& params) {
    SetBlitParams(params);
    return BlitRaw(source, srcRect, dstRect);
}

// Does no clipping, so both rectangles must already lie inside their buffers.
bool cJXBuffer::BlitRaw(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect) {
    if (source == nullptr || mColorSurface == nullptr)
        return false;
    return mColorSurface->Blit(AsBuffer(source)->GetColorSurface(), srcRect, dstRect);
}

bool cJXBuffer::StretchBlitWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                      const JXBlitParams& params) {
    SetBlitParams(params);
    return StretchBlit(source, srcRect, dstRect, nullptr);
}

// Clips only the destination at first and notes whether any edge moved. The source rectangle is
// then worked out from the original pair by scale, since one destination pixel no longer equals
// one source pixel.
bool cJXBuffer::StretchBlit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, const JXRect* clip) {
    if (source == nullptr)
        return false;
    JXRect d = dstRect;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    bool moved = false;
    if (d.right > width) {
        d.right = width;
        moved = true;
        if (d.left >= width)
            return true;
    }
    if (d.left < 0) {
        d.left = 0;
        moved = true;
        if (d.right <= 0)
            return true;
    }
    if (d.bottom > height) {
        d.bottom = height;
        moved = true;
        if (d.top >= height)
            return true;
    }
    if (d.top < 0) {
        d.top = 0;
        moved = true;
        if (d.bottom <= 0)
            return true;
    }
    if (clip != nullptr) {
        if (d.right > clip->right) {
            d.right = clip->right;
            moved = true;
        }
        if (d.left < clip->left) {
            d.left = clip->left;
            moved = true;
        }
        if (d.bottom > clip->bottom) {
            d.bottom = clip->bottom;
            moved = true;
        }
        if (d.top < clip->top) {
            d.top = clip->top;
            moved = true;
        }
    }
    if (d.left >= d.right || d.top >= d.bottom)
        return true;
    JXRect s = srcRect;
    // An untrimmed blit keeps the caller's source rectangle exactly, without rounding. The
    // divisions below cannot meet a zero: trimming only shrinks, and something of the destination
    // is left, so the original was at least one pixel wide and high.
    if (moved) {
        const JXRect& s0 = srcRect;
        const JXRect& d0 = dstRect;
        const double sx = static_cast<double>(s0.right - s0.left) / (d0.right - d0.left);
        const double sy = static_cast<double>(s0.bottom - s0.top) / (d0.bottom - d0.top);
        // Nearest, ties to even: the default rounding mode.
        auto round = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
        // Each edge is measured from its own original edge, so an edge that was not trimmed stays
        // exact. A source of 0 to 100 shown at -50 to 150 has a scale of 0.5: the left edge
        // becomes 0 + 0.5 * 50 = 25 and the right stays 100.
        s.left = s0.left + round(sx * (d.left - d0.left));
        s.right = s0.right + round(sx * (d.right - d0.right));
        s.top = s0.top + round(sy * (d.top - d0.top));
        s.bottom = s0.bottom + round(sy * (d.bottom - d0.bottom));
        // At high magnification the visible part can round to no source pixels. With 0 to 2
        // stretched over 0 to 200 and only 0 to 10 visible, both edges come out as 0, and the
        // source becomes 0 to 1.
        if (s.left == s.right) {
            if (s.left != 0)
                --s.left;
            else
                ++s.right;
        }
        if (s.top == s.bottom) {
            if (s.top != 0)
                --s.top;
            else
                ++s.bottom;
        }
        // The mirror flags are the source buffer's, not those of this one. The trimmed rectangle
        // is reflected within the whole source: in one 100 wide, 25 to 100 becomes 0 to 75.
        JXBlitParams sourceParams;
        source->GetBlitParams(&sourceParams);
        if ((sourceParams.flags & kJXBlitMirrorLeftRight) != 0) {
            const int32_t w = source->GetWidth();
            s = JXRect{w - s.right, s.top, w - s.left, s.bottom};
        }
        if ((sourceParams.flags & kJXBlitMirrorUpDown) != 0) {
            const int32_t h = source->GetHeight();
            s = JXRect{s.left, h - s.bottom, s.right, h - s.top};
        }
    }
    return StretchBlitRaw(source, s, d);
}

bool cJXBuffer::StretchBlitRawWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                         const JXBlitParams& params) {
    SetBlitParams(params);
    return StretchBlitRaw(source, srcRect, dstRect);
}

bool cJXBuffer::StretchBlitRaw(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect) {
    // The stretch lies only in the two rectangles differing in size; the surface's blit is the
    // same one.
    return BlitRaw(source, srcRect, dstRect);
}

// Copies the depth values in memory, over this buffer's full width and height. The source must be
// at least as large and use the same depth format.
bool cJXBuffer::CopyDepth(cIJXBuffer* source, uint32_t unused) {
    cJXBuffer* from = AsBuffer(source);
    if (from == nullptr || !LockDepth(kJXLockPixels))
        return false;
    if (!from->LockDepth(kJXLockPixels)) {
        // Gives back the first lock, so a failure leaves this buffer as it was found.
        UnlockDepth(kJXLockPixels);
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(GetWidth()) * static_cast<size_t>(mDepthFormat.bits / 8);
    auto* to = static_cast<uint8_t*>(GetDepthBits());
    const auto* in = static_cast<const uint8_t*>(from->GetDepthBits());
    // Copied row by row because the two pitches can differ; rowBytes leaves out the padding at a
    // row's end.
    for (int32_t y = 0; y < GetHeight(); ++y) {
        std::memcpy(to, in, rowBytes);
        to += GetDepthPitch();
        in += from->GetDepthPitch();
    }
    from->UnlockDepth(kJXLockPixels);
    UnlockDepth(kJXLockPixels);
    return true;
}

bool cJXBuffer::CopyFrom(cIJXBuffer* source) {
    if (source == nullptr)
        return false;
    // Only the area both buffers share is copied, from the top left corner: 800 x 400 into 640 x
    // 480 copies 640 x 400, and the remaining rows keep their content.
    const JXRect common{0, 0, std::min(GetWidth(), source->GetWidth()), std::min(GetHeight(), source->GetHeight())};
    LockColor(kJXLockBlit);
    Blit(source, common, common, nullptr);
    return UnlockColor(kJXLockBlit);
}

bool cJXBuffer::CopyDepthFrom(cIJXBuffer* source) {
    if (source == nullptr || !HasDepth() || !source->HasDepth())
        return false;
    return CopyDepth(source, 0x100);
}

// Repeats the source over the destination without scaling, with the pattern shifted by the
// offsets. Tiles are trimmed to dstRect but not to the buffer, so dstRect itself must lie inside
// it.
bool cJXBuffer::TileBlit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, int32_t offsetX,
                         int32_t offsetY) {
    const int32_t w = srcRect.right - srcRect.left;
    const int32_t h = srcRect.bottom - srcRect.top;
    // Also keeps the remainders below from dividing by zero and the loops from standing still.
    if (w <= 0 || h <= 0)
        return true;
    // The remainder takes the sign of the offset, so a positive one is moved back by a tile and
    // the first tile starts at or before the edge. With w = 32, an offset of 40 gives 8 and then
    // -24, and -40 gives -8.
    int32_t ox = offsetX % w;
    if (ox > 0)
        ox -= w;
    int32_t oy = offsetY % h;
    if (oy > 0)
        oy -= h;
    bool ok = true;
    for (int32_t top = dstRect.top + oy; top < dstRect.bottom; top += h) {
        for (int32_t left = dstRect.left + ox; left < dstRect.right; left += w) {
            JXRect d{left, top, left + w, top + h};
            JXRect s = srcRect;
            // A tile crossing an edge loses the same pixels from the source, so the pattern
            // continues without a jump.
            if (d.left < dstRect.left) {
                s.left += dstRect.left - d.left;
                d.left = dstRect.left;
            }
            if (d.top < dstRect.top) {
                s.top += dstRect.top - d.top;
                d.top = dstRect.top;
            }
            if (d.right > dstRect.right) {
                s.right -= d.right - dstRect.right;
                d.right = dstRect.right;
            }
            if (d.bottom > dstRect.bottom) {
                s.bottom -= d.bottom - dstRect.bottom;
                d.bottom = dstRect.bottom;
            }
            // The blit stands before && so that it runs even after an earlier tile has failed; the
            // result is true only if all succeeded.
            if (d.left < d.right && d.top < d.bottom)
                ok = BlitRaw(source, s, d) && ok;
        }
    }
    return ok;
}

// Draws a frame of any size from a grid of 3 x 3 equal cells, of which `cell` is the top left one.
// Corners are drawn once, edges and centre are tiled.
bool cJXBuffer::FrameBlit(cIJXBuffer* frame, const JXRect& cell, const JXRect& dstRect, bool fillCentre) {
    const int32_t cw = cell.right - cell.left;
    const int32_t ch = cell.bottom - cell.top;
    // With a cell of 0, 0, 8, 8, column 2 of row 1 is 16, 8, 24, 16.
    auto cellAt = [&](int32_t column, int32_t row) {
        const int32_t left = cell.left + column * cw;
        const int32_t top = cell.top + row * ch;
        return JXRect{left, top, left + cw, top + ch};
    };
    // One band: corners blitted, the edge between them tiled.
    auto band = [&](int32_t row, int32_t top) {
        BlitRaw(frame, cellAt(0, row), JXRect{dstRect.left, top, dstRect.left + cw, top + ch});
        // A frame no wider than two cells has no room between the corners, so the edge is left
        // out.
        if (dstRect.left + cw < dstRect.right - cw)
            TileBlit(frame, cellAt(1, row), JXRect{dstRect.left + cw, top, dstRect.right - cw, top + ch}, 0, 0);
        BlitRaw(frame, cellAt(2, row), JXRect{dstRect.right - cw, top, dstRect.right, top + ch});
    };
    band(0, dstRect.top);
    const int32_t middleTop = dstRect.top + ch;
    const int32_t middleBottom = dstRect.bottom - ch;
    // For a height of 20 and cells 8 high, the middle runs from 8 to 12 below the top. At 16 or
    // less only the two bands are drawn.
    if (middleTop < middleBottom) {
        TileBlit(frame, cellAt(0, 1), JXRect{dstRect.left, middleTop, dstRect.left + cw, middleBottom}, 0, 0);
        if (fillCentre && dstRect.left + cw < dstRect.right - cw)
            TileBlit(frame, cellAt(1, 1), JXRect{dstRect.left + cw, middleTop, dstRect.right - cw, middleBottom}, 0, 0);
        TileBlit(frame, cellAt(2, 1), JXRect{dstRect.right - cw, middleTop, dstRect.right, middleBottom}, 0, 0);
    }
    // Drawn last, so in a frame lower than two cells the bottom band covers part of the top one.
    band(2, dstRect.bottom - ch);
    return true;
}

// Copies pixel by pixel under memory locks, with dstPoint as the top left corner of the turned
// picture. Nothing is clipped, so the destination must have room for w x h pixels at 180 degrees
// and h x w at the other two angles.
bool cJXBuffer::RotatedBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dstPoint, int32_t angle) {
    cJXBuffer* from = AsBuffer(source);
    if (from == nullptr || (angle != 90 && angle != 180 && angle != 270))
        return false;
    if (!LockColor(kJXLockPixels))
        return false;
    if (!from->LockColor(kJXLockPixels)) {
        UnlockColor(kJXLockPixels);
        return false;
    }
    // The colour key is taken from the source's parameters; this buffer's own are not consulted.
    JXBlitParams params;
    from->GetBlitParams(&params);
    const bool keyed = (params.flags & kJXBlitColorKey) != 0;
    const int32_t w = srcRect.right - srcRect.left;
    const int32_t h = srcRect.bottom - srcRect.top;
    const int32_t bits = GetBitsPerPixel();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t tx = 0;
            int32_t ty = 0;
            // A quarter turn counterclockwise: the source's top left pixel lands at the bottom
            // left and its top row runs up the left column. The last branch, 270, sends the same
            // pixel to the top right.
            if (angle == 90) {
                tx = dstPoint.x + y;
                ty = dstPoint.y + w - 1 - x;
            } else if (angle == 180) {
                tx = dstPoint.x + w - 1 - x;
                ty = dstPoint.y + h - 1 - y;
            } else {
                tx = dstPoint.x + h - 1 - y;
                ty = dstPoint.y + x;
            }
            if (bits == 16) {
                const uint16_t pixel =
                    *PixelAt<uint16_t>(from->GetColorBits(), from->GetColorPitch(), srcRect.left + x, srcRect.top + y);
                if (!keyed || pixel != static_cast<uint16_t>(params.colorKey))
                    *PixelAt<uint16_t>(GetColorBits(), GetColorPitch(), tx, ty) = pixel;
            } else if (bits == 8) {
                // An 8-bit buffer keeps one index in each 16-bit word of its surface (PutPixel stores them
                // so): the index is that word's low byte, not the surface's bytes one by one.
                const auto index = static_cast<uint8_t>(from->GetPixel(srcRect.left + x, srcRect.top + y));
                // The key is cut to its low byte to match the index; comparing the full key could
                // miss if higher bits were set.
                if (!keyed || index != static_cast<uint8_t>(params.colorKey))
                    PutPixel(tx, ty, index);
            }
        }
    }
    from->UnlockColor(kJXLockPixels);
    UnlockColor(kJXLockPixels);
    return true;
}

// ---- colour values

uint16_t cJXBuffer::MakeColor(uint32_t red, uint32_t green, uint32_t blue) {
    return JXPackColor(mColorFormat.code, red, green, blue);
}

bool cJXBuffer::MakeColorTo(uint16_t* pixel, uint32_t red, uint32_t green, uint32_t blue) {
    // Unlike MakeColor, this refuses a buffer without a 16-bit layout and then leaves the pixel
    // untouched.
    if (!mColorFormat.Is16BitLayout())
        return false;
    *pixel = JXPackColor(mColorFormat.code, red, green, blue);
    return true;
}

bool cJXBuffer::SplitColor(uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) {
    return JXSplitColor(mColorFormat.code, pixel, red, green, blue);
}

bool cJXBuffer::ConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode) {
    // kJXColorOwn on either side stands for this buffer's own layout.
    return JXConvertPixel(pixel, fromCode == kJXColorOwn ? mColorFormat.code : fromCode,
                          toCode == kJXColorOwn ? mColorFormat.code : toCode);
}

// Rewrites the pixels in place but leaves mColorFormat alone, so MakeColor and SplitColor go on
// using the buffer's old layout afterwards.
bool cJXBuffer::ConvertBuffer(int32_t fromCode, int32_t toCode) {
    if (!LockColor(kJXLockPixels))
        return false;
    const int32_t from = fromCode == kJXColorOwn ? mColorFormat.code : fromCode;
    const int32_t to = toCode == kJXColorOwn ? mColorFormat.code : toCode;
    // Tries the pair of layouts on a spare pixel first, so an unsupported conversion is refused
    // before any pixel has changed.
    uint16_t probe = 0;
    if (!JXConvertPixel(&probe, from, to)) {
        UnlockColor(kJXLockPixels);
        return false;
    }
    if (from != to) {
        // Clearing the lowest bit keeps the step between rows even, as each row is read as 16-bit
        // pixels.
        const int32_t pitch = GetColorPitch() & ~1;
        auto* row = static_cast<uint8_t*>(GetColorBits());
        for (int32_t y = 0; y < GetHeight(); ++y, row += pitch) {
            auto* pixels = reinterpret_cast<uint16_t*>(row);
            for (int32_t x = 0; x < GetWidth(); ++x)
                JXConvertPixel(&pixels[x], from, to);
        }
    }
    return UnlockColor(kJXLockPixels);
}

// ---- raw access

void* cJXBuffer::GetColorBits() {
    // Fetch the pointer after locking and drop it at the unlock, as RotatedBlit and ConvertBuffer
    // do.
    return mColorSurface != nullptr ? mColorSurface->GetBits() : nullptr;
}

int32_t cJXBuffer::GetColorPitch() {
    return mColorSurface != nullptr ? mColorSurface->GetPitch() : 0;
}

void* cJXBuffer::GetDepthBits() {
    return mDepthSurface != nullptr ? mDepthSurface->GetBits() : nullptr;
}

int32_t cJXBuffer::GetDepthPitch() {
    return mDepthSurface != nullptr ? mDepthSurface->GetPitch() : 0;
}

void cJXBuffer::SetRestoreCallback(JXRestoreCallback callback, void* user, uint32_t value) {
    // Remembered as well as passed on, so that surfaces built later by BuildSurfaces get the same
    // callback.
    mRestoreCallback = callback;
    mRestoreUser = user;
    mRestoreValue = value;
    if (mColorSurface != nullptr)
        mColorSurface->SetRestoreCallback(callback, user, value);
    if (mDepthSurface != nullptr)
        mDepthSurface->SetRestoreCallback(callback, user, value);
}

// ---- free functions

void RotatedRectBounds(const JXRect& rect, double radians, JXRect* bounds, JXPoint points[5]) {
    // The corners are taken round the rectangle's centre in whole pixels, so an odd side loses
    // one: a width of 5 gives a half of 2 and counts as 4.
    const int32_t hw = (rect.right - rect.left) / 2;
    const int32_t hh = (rect.bottom - rect.top) / 2;
    const int32_t corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    int32_t minX = 0;
    int32_t minY = 0;
    for (int i = 0; i < 4; ++i) {
        const double px = corners[i][0];
        const double py = corners[i][1];
        // The y axis is flipped in the result. For 40 x 20 at 0 radians, the first corner (-20,
        // -10) becomes (-20, 10) and, after the shift below, (0, 20). Fractions are cut towards
        // zero.
        points[i].x = static_cast<int32_t>(px * c + py * s);
        points[i].y = static_cast<int32_t>(px * s - py * c);
        minX = i == 0 ? points[i].x : std::min(minX, points[i].x);
        minY = i == 0 ? points[i].y : std::min(minY, points[i].y);
    }
    int32_t maxX = 0;
    int32_t maxY = 0;
    // Moves the points so that the smallest x and y are 0. The maxima can start at 0 because no
    // shifted coordinate is negative.
    for (int i = 0; i < 4; ++i) {
        points[i].x -= minX;
        points[i].y -= minY;
        maxX = std::max(maxX, points[i].x);
        maxY = std::max(maxY, points[i].y);
    }
    *bounds = JXRect{0, 0, maxX, maxY};
    // The fifth point is the centre of the bounds, not another corner.
    points[4] = JXPoint{maxX / 2, maxY / 2};
}

// Only 90 and 270 swap the sides: 30 x 10 becomes 10 x 30. Any other angle, not just 0 and 180,
// keeps the size as it is.
void RotatedRectSize(const JXRect& rect, int32_t degrees, JXRect* out) {
    const int32_t w = rect.right - rect.left;
    const int32_t h = rect.bottom - rect.top;
    *out = degrees == 90 || degrees == 270 ? JXRect{0, 0, h, w} : JXRect{0, 0, w, h};
}

// The buffer must not be null, as its size is read without a test.
void RotatedBufferSize(cIJXBuffer* buffer, int32_t degrees, JXRect* out) {
    RotatedRectSize(JXRect{0, 0, buffer->GetWidth(), buffer->GetHeight()}, degrees, out);
}

/*
 * Keeps DirectDraw surfaces as plain arrays of pixels and does their blits, fills and flips on the
 * CPU. A primary surface has no memory of its own: it draws into the display's frame buffer and
 * reports changed rectangles as damage, while other surfaces own their pixels. One process-wide
 * registry holds the live surfaces, the video memory count and the failures that the headless
 * functions inject. A caller sets the cooperative level before making a primary, and after a
 * lost-surface error calls Restore and redraws. Objects are reference counted and delete
 * themselves on the last Release.
 */
#include "host/DirectDraw.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "host/Display.h"
#include "host/HeadlessDisplay.h"
#include "host/PixelFill.h"
#include "host/Windows.h"
#include "host/src/DisplayState.h"

namespace {

constexpr DWORD kDefaultVideoMemory = 8u * 1024u * 1024u;
// What a restored surface holds until its owner redraws it: magenta, easy to spot.
constexpr uint16_t kRestoredMarker = 0xF81F;

}  // namespace

// One instance serves the whole process, whichever IDirectDraw made a surface. CreateSurface adds
// to `live`, and the surface's destructor takes itself out through Forget.
struct SurfaceRegistry {
    std::vector<IDirectDrawSurface*> live;
    DWORD videoTotal = kDefaultVideoMemory;
    // The sum of videoBytes_ over surfaces created with DDSCAPS_VIDEOMEMORY. The primary and its
    // back buffer are not charged, although the back buffer carries that flag.
    size_t videoUsed = 0;
    // How many coming operations still lose the surfaces. Blt, Flip and a Lock of a surface not
    // yet locked each use up one.
    int lossesPending = 0;
    // How many coming blits still fail with DDERR_NOBLTHW. Fills do not count, as Blt finishes
    // them before it looks here.
    int noBlitterPending = 0;
    // Limits the width of surfaces other than the primary; their height is held to
    // kLargestSurfaceSide alone.
    DWORD maxWidth = host::kLargestSurfaceSide;
    bool direct3DHidden = false;

    static SurfaceRegistry& Instance() {
        static SurfaceRegistry registry;
        return registry;
    }

    // An injected loss strikes every surface at the start of the next operation.
    void StrikeIfPending() {
        // With a count of 2, a Blt fails, Restore mends the surface, the next Blt fails again and
        // the third can succeed after another Restore.
        if (lossesPending > 0) {
            --lossesPending;
            for (IDirectDrawSurface* surface : live) {
                surface->lost_ = true;
            }
        }
    }

    // Called from the surface's destructor. Attached lists hold bare pointers without a reference,
    // so the dying surface must be taken out of every other list or GetAttachedSurface would hand
    // out a dead one. A surface deleted before it was registered is simply not found.
    void Forget(IDirectDrawSurface* surface) {
        live.erase(std::remove(live.begin(), live.end(), surface), live.end());
        for (IDirectDrawSurface* other : live) {
            auto& list = other->attached_;
            list.erase(std::remove(list.begin(), list.end(), surface), list.end());
        }
        videoUsed -= surface->videoBytes_;
    }
};

namespace host {

namespace detail {

bool Direct3DDevicesHidden() {
    return SurfaceRegistry::Instance().direct3DHidden;
}

}  // namespace detail

// Five bits of red, six of green and five of blue. In this layout kRestoredMarker, 0xF81F, is full
// red and full blue with no green.
DDPIXELFORMAT DisplayPixelFormat() {
    DDPIXELFORMAT format;
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 16;
    format.dwRBitMask = 0xF800;
    format.dwGBitMask = 0x07E0;
    format.dwBBitMask = 0x001F;
    return format;
}

DWORD VideoMemoryTotal() {
    return SurfaceRegistry::Instance().videoTotal;
}

namespace headless {

void InjectSurfaceLoss(int operations) {
    // Replaces the count still pending instead of adding to it; a negative number counts as 0,
    // which cancels the injection.
    SurfaceRegistry::Instance().lossesPending = std::max(operations, 0);
}

void InjectNoBlitter(int operations) {
    SurfaceRegistry::Instance().noBlitterPending = std::max(operations, 0);
}

void HideDirect3DDevices(bool hidden) {
    SurfaceRegistry::Instance().direct3DHidden = hidden;
}

void SetVideoMemory(DWORD bytes) {
    SurfaceRegistry::Instance().videoTotal = bytes;
}

void SetMaxSurfaceWidth(DWORD pixels) {
    // Can only lower the limit, never raise it above kLargestSurfaceSide. With 0, every surface
    // but a primary is refused.
    SurfaceRegistry::Instance().maxWidth = std::min(pixels, host::kLargestSurfaceSide);
}

// Puts the settings and injections back to their defaults but leaves `live` and `videoUsed` alone,
// since these follow surfaces that may still exist.
void ResetDirectDraw() {
    SurfaceRegistry::Instance().lossesPending = 0;
    SurfaceRegistry::Instance().noBlitterPending = 0;
    SurfaceRegistry::Instance().direct3DHidden = false;
    SurfaceRegistry::Instance().videoTotal = kDefaultVideoMemory;
    SurfaceRegistry::Instance().maxWidth = host::kLargestSurfaceSide;
}

}  // namespace headless

}  // namespace host

// ---- clipper

HRESULT IDirectDrawClipper::SetHWnd(DWORD flags, HWND window) {
    // The window is only stored: Blt asks whether a clipper is set and clips to the surface's
    // edges, not to this window.
    window_ = window;
    return DD_OK;
}

// ---- palette

HRESULT IDirectDrawPalette::GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries) const {
    // `start` is tested first so that 256 - start cannot wrap round. From 250, six entries pass
    // and seven are refused; a start of 256 passes only with a count of 0.
    if (entries == nullptr || start > 256 || count > 256 - start) {
        return DDERR_INVALIDPARAMS;
    }
    std::copy_n(entries_ + start, count, entries);
    return DD_OK;
}

// Changes the palette in place. Surfaces hold a pointer to the palette and not a copy, so each one
// using it has the new entries at once.
HRESULT IDirectDrawPalette::SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) {
    if (entries == nullptr || start > 256 || count > 256 - start) {
        return DDERR_INVALIDPARAMS;
    }
    std::copy_n(entries, count, entries_ + start);
    return DD_OK;
}

// ---- surface

IDirectDrawSurface::~IDirectDrawSurface() {
    // Leaves the registry first, which also gives back the video memory this surface was charged
    // for.
    SurfaceRegistry::Instance().Forget(this);
    if (clipper_ != nullptr) {
        clipper_->Release();
    }
    if (palette_ != nullptr) {
        palette_->Release();
    }
    if (backBuffer_ != nullptr) {
        // The back buffer may outlive its front when a caller still holds a reference from
        // GetAttachedSurface, so its link to the front is cut before the front's own reference
        // goes.
        backBuffer_->front_ = nullptr;
        backBuffer_->Release();
    }
}

// The count is kept in a local because the object, and references_ with it, is gone after the
// delete.
uint32_t IDirectDrawSurface::Release() {
    const uint32_t left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// The primary asks for the current frame buffer on every call, so a pointer from here should not
// be kept while a display may be opened or closed. Null means there is no display; the callers
// treat that as a lost surface, or in Restore as one that cannot be mended.
uint16_t* IDirectDrawSurface::Pixels() {
    if (IsPrimary()) {
        host::FrameBuffer* frame = host::CurrentFrameBuffer();
        return frame != nullptr ? frame->pixels : nullptr;
    }
    return memory_.data();
}

const uint16_t* IDirectDrawSurface::Row(int y) const {
    return const_cast<IDirectDrawSurface*>(this)->Row(y);
}

// pitch_ counts bytes, hence the step through uint8_t. On an indexed surface the result must be
// cast back to bytes before adding a column, as Restore does. Pixels() must not be null and `y`
// must lie within the height.
uint16_t* IDirectDrawSurface::Row(int y) {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(Pixels()) + static_cast<std::ptrdiff_t>(y) * pitch_);
}

void IDirectDrawSurface::Damage(const RECT& rect) {
    if (IsPrimary()) {
        host::AddDisplayDamage(rect);
    }
}

HRESULT IDirectDrawSurface::Lock(const RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event) {
    // Only the whole surface can be locked; a rectangle is refused.
    if (desc == nullptr || rect != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    // A further lock of a surface already locked does not trigger an injected loss, so a nested
    // Lock uses up none of the pending count.
    if (locks_ == 0) {
        SurfaceRegistry::Instance().StrikeIfPending();
    }
    if (lost_ || Pixels() == nullptr) {
        return DDERR_SURFACELOST;
    }
    ++locks_;
    // GetSurfaceDesc overwrites the whole descriptor, so lpSurface has to be set after it.
    GetSurfaceDesc(desc);
    desc->lpSurface = Pixels();
    // The caller may write anywhere: a locked primary is shown whole at the next present.
    Damage(RECT{0, 0, width_, height_});
    return DD_OK;
}

HRESULT IDirectDrawSurface::Unlock(void* bits) {
    // Locks nest, and each Lock needs its own Unlock. A surface lost while locked can still be
    // unlocked, as `lost_` is not looked at here.
    if (locks_ == 0) {
        return DDERR_NOTLOCKED;
    }
    --locks_;
    return DD_OK;
}

HRESULT IDirectDrawSurface::IsLost() {
    return lost_ || Pixels() == nullptr ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface::Restore() {
    if (Pixels() == nullptr) {
        return DDERR_GENERIC;  // a primary whose display has gone
    }
    // A surface that was not lost keeps its picture, so calling Restore on it costs nothing and
    // damages nothing.
    if (lost_) {
        lost_ = false;
        for (int y = 0; y < height_; ++y) {
            if (IsIndexed()) {
                // An index takes one byte, so only the marker's low byte, 0x1F, is written, width_
                // times a row.
                std::fill_n(reinterpret_cast<uint8_t*>(Row(y)), width_, static_cast<uint8_t>(kRestoredMarker));
            } else {
                std::fill_n(Row(y), width_, kRestoredMarker);
            }
        }
        Damage(RECT{0, 0, width_, height_});
    }
    // A flip chain's front restores the back buffer it made.
    if (backBuffer_ != nullptr) {
        return backBuffer_->Restore();
    }
    return DD_OK;
}

// Everything the caller had in the descriptor is replaced. lpSurface is not filled in here; Lock
// adds it.
HRESULT IDirectDrawSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
    if (desc == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *desc = DDSURFACEDESC{};
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(width_);
    desc->dwHeight = static_cast<DWORD>(height_);
    desc->lPitch = pitch_;
    desc->ddpfPixelFormat = format_;
    desc->ddsCaps.dwCaps = caps_;
    if ((caps_ & DDSCAPS_ZBUFFER) != 0) {
        desc->dwFlags |= DDSD_ZBUFFERBITDEPTH;
        desc->dwZBufferBitDepth = 16;
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetPixelFormat(DDPIXELFORMAT* format) {
    if (format == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *format = format_;
    return DD_OK;
}

namespace {

// Holds `object` in `slot` with a reference of its own, letting go of the one held before.
template <typename T>
void Hold(T*& slot, T* object) {
    // The new object gains its reference before the old one loses its own. If both are the same
    // object with a count of 1, it goes to 2 and back to 1; the other order would delete it and
    // then store a dead pointer. A null object just empties the slot.
    if (object != nullptr) {
        object->AddRef();
    }
    if (slot != nullptr) {
        slot->Release();
    }
    slot = object;
}

// Right and bottom are exclusive, so a right edge of 640 fits a surface 640 wide.
bool Inside(const RECT& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// A rectangle with its edges reversed counts as empty too, which keeps negative widths and heights
// out of the blit.
bool Empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// A one-to-one keyed copy: no branch per pixel, so the loop vectorises.
void KeyedRow(uint16_t* out, const uint16_t* in, size_t count, uint16_t low, uint16_t high) {
    // The key range includes both ends. A single key colour needs one comparison per pixel instead
    // of two. If low is above high, no pixel lies in the range and the second loop copies them
    // all.
    if (low == high) {
        for (size_t i = 0; i < count; ++i) {
            const uint16_t pixel = in[i];
            // A keyed pixel writes back what the destination already held, so every turn of the
            // loop does the same store.
            out[i] = pixel == low ? out[i] : pixel;
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint16_t pixel = in[i];
        out[i] = pixel < low || pixel > high ? pixel : out[i];
    }
}

}  // namespace

HRESULT IDirectDrawSurface::Blt(const RECT* dstRect, IDirectDrawSurface* source, const RECT* srcRect, DWORD flags,
                                const DDBLTFX* fx) {
    // Must come before the test of `lost_`, so that the injected loss already fails this blit.
    SurfaceRegistry::Instance().StrikeIfPending();
    if (lost_ || Pixels() == nullptr || (source != nullptr && (source->lost_ || source->Pixels() == nullptr))) {
        return DDERR_SURFACELOST;
    }
    // Depth-tested blits need hardware the display does not have. Index surfaces are only read and
    // written through locks.
    if ((flags & DDBLT_ZBUFFER) != 0 || IsIndexed() || (source != nullptr && source->IsIndexed())) {
        return DDERR_UNSUPPORTED;
    }
    // A null rectangle means the whole surface, here and for the source below.
    RECT dst = dstRect != nullptr ? *dstRect : RECT{0, 0, width_, height_};
    if (Empty(dst)) {
        return DDERR_INVALIDRECT;
    }
    // A clipper keeps the picture inside the surface; without one the rectangle must fit.
    RECT visible = dst;
    // `dst` stays unclipped because the source position and the scale are worked out from it. With
    // a destination from -10 to 90, `visible` runs from 0 to 90 and a one-to-one copy starts at
    // source column 10.
    if (clipper_ != nullptr) {
        visible = RECT{std::max<LONG>(dst.left, 0), std::max<LONG>(dst.top, 0), std::min<LONG>(dst.right, width_),
                       std::min<LONG>(dst.bottom, height_)};
        // A destination wholly outside a clipped surface succeeds with nothing drawn, before the
        // source or the fill arguments are checked.
        if (Empty(visible)) {
            return DD_OK;
        }
    } else if (!Inside(dst, width_, height_)) {
        return DDERR_INVALIDRECT;
    }

    if ((flags & (DDBLT_COLORFILL | DDBLT_DEPTHFILL)) != 0) {
        // The kind of fill must fit the surface: a colour fill of a depth surface and a depth fill
        // of a colour surface are both refused.
        const bool depth = (caps_ & DDSCAPS_ZBUFFER) != 0;
        if (fx == nullptr || depth != ((flags & DDBLT_DEPTHFILL) != 0)) {
            return DDERR_INVALIDPARAMS;
        }
        const auto value = static_cast<uint16_t>(fx->dwFillColor);
        const size_t count = static_cast<size_t>(visible.right - visible.left);
        for (int y = visible.top; y < visible.bottom; ++y) {
            host::FillPixels16(Row(y) + visible.left, count, value);
        }
        Damage(visible);
        return DD_OK;
    }
    if (source == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    // Reached only by a blit that has a source and a visible part; any other call leaves the count
    // as it is.
    if (SurfaceRegistry& registry = SurfaceRegistry::Instance(); registry.noBlitterPending > 0) {
        --registry.noBlitterPending;
        return DDERR_NOBLTHW;
    }
    const RECT src = srcRect != nullptr ? *srcRect : RECT{0, 0, source->width_, source->height_};
    // The source rectangle is not clipped, even when the destination has a clipper: it must lie
    // wholly inside its surface.
    if (Empty(src) || !Inside(src, source->width_, source->height_)) {
        return DDERR_INVALIDRECT;
    }
    const HRESULT result = BlitPixels(dst, *source, src, visible, flags, fx);
    if (result == DD_OK) {
        Damage(visible);
    }
    return result;
}

// Relies on Blt for its checks: both surfaces have pixels of 16 bits, `src` lies inside the
// source, `visible` is not empty and lies inside both `dst` and this surface. It takes the
// cheapest way that fits: whole rows copied, keyed rows, or a lookup for each pixel when stretched
// or mirrored.
HRESULT IDirectDrawSurface::BlitPixels(const RECT& dst, IDirectDrawSurface& source, const RECT& src,
                                       const RECT& visible, DWORD flags, const DDBLTFX* fx) {
    bool keyed = false;
    DDCOLORKEY key;
    // The key in `fx` wins over the source's own. DDBLT_KEYSRC on a source with no key set is not
    // an error; the blit then copies every pixel.
    if ((flags & DDBLT_KEYSRCOVERRIDE) != 0) {
        if (fx == nullptr) {
            return DDERR_INVALIDPARAMS;
        }
        keyed = true;
        key = fx->ddckSrcColorkey;
    } else if ((flags & DDBLT_KEYSRC) != 0 && source.hasKey_) {
        keyed = true;
        key = source.key_;
    }
    const DWORD effects = (flags & DDBLT_DDFX) != 0 && fx != nullptr ? fx->dwDDFX : 0;
    const bool mirrorX = (effects & DDBLTFX_MIRRORLEFTRIGHT) != 0;
    const bool mirrorY = (effects & DDBLTFX_MIRRORUPDOWN) != 0;
    const int dw = dst.right - dst.left;
    const int dh = dst.bottom - dst.top;
    const int sw = src.right - src.left;
    const int sh = src.bottom - src.top;

    // A blit within one surface reads a copy of its source first, so overlapping rectangles behave
    // as memmove does.
    std::vector<uint16_t> copy;
    const uint16_t* srcBase;
    std::ptrdiff_t srcStride;  // in pixels
    if (&source == this) {
        // The whole source rectangle is copied, not just the part that shows, so the offsets below
        // are the same for both kinds of source: srcBase is the rectangle's top left corner either
        // way.
        copy.resize(static_cast<size_t>(sw) * sh);
        for (int y = 0; y < sh; ++y) {
            std::memcpy(copy.data() + static_cast<std::ptrdiff_t>(y) * sw, source.Row(src.top + y) + src.left,
                        static_cast<size_t>(sw) * 2);
        }
        srcBase = copy.data();
        srcStride = sw;
    } else {
        srcBase = source.Row(src.top) + src.left;
        // pitch_ is in bytes and the pointer steps in pixels of two bytes, hence the half.
        srcStride = source.pitch_ / 2;
    }

    // A mirrored blit of unchanged size is not plain, as it needs the column table below.
    const bool plain = dw == sw && dh == sh && !mirrorX && !mirrorY;
    if (plain && !keyed) {
        const int width = visible.right - visible.left;
        for (int y = visible.top; y < visible.bottom; ++y) {
            // The clipped part is skipped in the source as well: with dst.top at -3, the first
            // visible row is 0 and source row 3 is read for it.
            std::memcpy(Row(y) + visible.left, srcBase + (y - dst.top) * srcStride + (visible.left - dst.left),
                        static_cast<size_t>(width) * 2);
        }
        return DD_OK;
    }
    // Pixels have 16 bits, so only the low 16 bits of each key value are compared.
    const auto low = static_cast<uint16_t>(key.dwColorSpaceLowValue);
    const auto high = static_cast<uint16_t>(key.dwColorSpaceHighValue);
    if (plain) {
        const size_t width = static_cast<size_t>(visible.right - visible.left);
        for (int y = visible.top; y < visible.bottom; ++y) {
            KeyedRow(Row(y) + visible.left, srcBase + (y - dst.top) * srcStride + (visible.left - dst.left), width, low,
                     high);
        }
        return DD_OK;
    }
    // Nearest point: each destination pixel takes the source pixel under its centre.
    std::vector<int> columns(static_cast<size_t>(visible.right - visible.left));
    // The source columns are worked out once and used again for every row.
    for (int x = visible.left; x < visible.right; ++x) {
        // The centre of pixel i is at (2i + 1) / 2, scaled by sw / dw and rounded down. Stretching
        // 2 columns to 4 takes columns 0, 0, 1, 1; shrinking 4 to 2 takes 1 and 3. The largest i
        // is dw - 1, so the result stays below sw.
        int sx = static_cast<int>((static_cast<int64_t>(2 * (x - dst.left) + 1) * sw) / (2 * dw));
        // Mirroring counts from the other end of the source rectangle: with 4 columns, 0 becomes
        // 3.
        columns[static_cast<size_t>(x - visible.left)] = mirrorX ? sw - 1 - sx : sx;
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        int sy = static_cast<int>((static_cast<int64_t>(2 * (y - dst.top) + 1) * sh) / (2 * dh));
        if (mirrorY) {
            sy = sh - 1 - sy;
        }
        const uint16_t* in = srcBase + sy * srcStride;
        uint16_t* out = Row(y) + visible.left;
        const size_t count = columns.size();
        if (keyed) {
            for (size_t i = 0; i < count; ++i) {
                const uint16_t pixel = in[columns[i]];
                // A pixel within the key range, its ends included, leaves the destination as it
                // was.
                if (pixel < low || pixel > high) {
                    out[i] = pixel;
                }
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                out[i] = in[columns[i]];
            }
        }
    }
    return DD_OK;
}

// Works out a destination of the source rectangle's size, so it does not stretch, and leaves the
// other checks to Blt. The source is tested for null here because its size may be needed first.
HRESULT IDirectDrawSurface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, const RECT* srcRect, DWORD flags) {
    if (source == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    const RECT src = srcRect != nullptr ? *srcRect : RECT{0, 0, source->width_, source->height_};
    const RECT dst{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x) + (src.right - src.left),
                   static_cast<LONG>(y) + (src.bottom - src.top)};
    return Blt(&dst, source, &src, (flags & DDBLTFAST_WAIT) != 0 ? DDBLT_WAIT : 0, nullptr);
}

HRESULT IDirectDrawSurface::Flip(IDirectDrawSurface* target, DWORD flags) {
    SurfaceRegistry::Instance().StrikeIfPending();
    IDirectDrawSurface* back = target != nullptr ? target : backBuffer_;
    // Only the front of a chain can flip: a surface with a front of its own, such as the back
    // buffer, is refused.
    if (back == nullptr || front_ != nullptr || (caps_ & DDSCAPS_FLIP) == 0) {
        return DDERR_NOTFLIPPABLE;
    }
    if (lost_ || back->lost_ || Pixels() == nullptr) {
        return DDERR_SURFACELOST;
    }
    // A copy, not an exchange: the back buffer keeps its picture, so a frame may redraw only what
    // changed since the last one.
    for (int y = 0; y < height_; ++y) {
        // Copied row by row because the pitches may differ: the primary has the frame buffer's,
        // the back buffer its own padded one.
        std::memcpy(Row(y), back->Row(y), static_cast<size_t>(width_) * 2);
    }
    Damage(RECT{0, 0, width_, height_});
    return DD_OK;
}

// The surface handed out carries a new reference that the caller must release. A request for a
// back buffer is answered with the flip chain's own first, then the attached surfaces are searched
// in the order they were added.
HRESULT IDirectDrawSurface::GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** out) {
    if (caps == nullptr || out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if ((caps->dwCaps & DDSCAPS_BACKBUFFER) != 0 && backBuffer_ != nullptr) {
        backBuffer_->AddRef();
        *out = backBuffer_;
        return DD_OK;
    }
    for (IDirectDrawSurface* other : attached_) {
        // The surface must have every capability asked for; others it has besides do not matter.
        if ((other->caps_ & caps->dwCaps) == caps->dwCaps) {
            other->AddRef();
            *out = other;
            return DD_OK;
        }
    }
    return DDERR_INVALIDPARAMS;
}

HRESULT IDirectDrawSurface::AddAttachedSurface(IDirectDrawSurface* other) {
    // A surface listed twice would stay attached after one DeleteAttachedSurface, so a second
    // attachment is refused.
    if (other == nullptr || other == this || std::find(attached_.begin(), attached_.end(), other) != attached_.end()) {
        return DDERR_INVALIDPARAMS;
    }
    if (other->width_ != width_ || other->height_ != height_) {
        return DDERR_INVALIDPARAMS;
    }
    // No reference is taken. The attached surface may be destroyed first, and
    // SurfaceRegistry::Forget then drops it from this list.
    attached_.push_back(other);
    return DD_OK;
}

HRESULT IDirectDrawSurface::DeleteAttachedSurface(DWORD flags, IDirectDrawSurface* other) {
    auto found = std::find(attached_.begin(), attached_.end(), other);
    if (found == attached_.end()) {
        return DDERR_INVALIDPARAMS;
    }
    // Nothing is released, as attaching took no reference.
    attached_.erase(found);
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetColorKey(DWORD flags, const DDCOLORKEY* key) {
    if ((flags & DDCKEY_SRCBLT) == 0) {
        return DDERR_UNSUPPORTED;
    }
    // A null key takes the surface's key away, and DDBLT_KEYSRC then copies every pixel.
    hasKey_ = key != nullptr;
    key_ = key != nullptr ? *key : DDCOLORKEY{};
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetPalette(IDirectDrawPalette* palette) {
    // Only indexed surfaces take a palette. A null one lets go of the palette held before.
    if (!IsIndexed()) {
        return DDERR_INVALIDPIXELFORMAT;
    }
    Hold(palette_, palette);
    return DD_OK;
}

HRESULT IDirectDrawSurface::GetPalette(IDirectDrawPalette** out) {
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = palette_;
    // The caller's pointer has been set to null by now in this case. Otherwise the palette gets a
    // reference that the caller must release.
    if (palette_ == nullptr) {
        return DDERR_NOPALETTEATTACHED;
    }
    palette_->AddRef();
    return DD_OK;
}

HRESULT IDirectDrawSurface::SetClipper(IDirectDrawClipper* clipper) {
    // Setting a clipper changes what Blt accepts: rectangles over the edge are cut instead of
    // refused. Null brings back the strict rule.
    Hold(clipper_, clipper);
    return DD_OK;
}

// ---- DirectDraw object

uint32_t IDirectDraw::Release() {
    const uint32_t left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT IDirectDraw::GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps) {
    // Both sets of capabilities get the same answer, and either pointer may be null.
    for (DDCAPS* caps : {driverCaps, emulationCaps}) {
        if (caps != nullptr) {
            caps->dwCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY;
            caps->dwVidMemTotal = SurfaceRegistry::Instance().videoTotal;
            caps->dwVidMemFree = caps->dwVidMemTotal - static_cast<DWORD>(SurfaceRegistry::Instance().videoUsed);
        }
    }
    return DD_OK;
}

HRESULT IDirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
    // The window may be null unless exclusive use is asked for, but CreateSurface refuses a
    // primary until there is one.
    if ((flags & DDSCL_EXCLUSIVE) != 0 && window == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    window_ = window;
    level_ = flags;
    return DD_OK;
}

// Needs the exclusive level from SetCooperativeLevel. The size is only noted here; CreateSurface
// uses it when it next makes a primary.
HRESULT IDirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
    if ((level_ & DDSCL_EXCLUSIVE) == 0) {
        return DDERR_NOCOOPERATIVELEVELSET;
    }
    if (bitsPerPixel != 16 || width == 0 || height == 0) {
        return DDERR_UNSUPPORTED;
    }
    fullScreen_ = true;
    modeWidth_ = static_cast<int>(width);
    modeHeight_ = static_cast<int>(height);
    // The display is opened by the primary surface; a display already open changes over now.
    if (host::CurrentFrameBuffer() != nullptr) {
        host::SetDisplayFullScreen(true);
    }
    return DD_OK;
}

HRESULT IDirectDraw::RestoreDisplayMode() {
    // The mode's size stays stored but is not used while fullScreen_ is false: a primary then
    // takes the window's client area.
    fullScreen_ = false;
    if (host::CurrentFrameBuffer() != nullptr) {
        host::SetDisplayFullScreen(false);
    }
    return DD_OK;
}

HRESULT IDirectDraw::CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface** out, void* outer) {
    if (desc == nullptr || out == nullptr || (desc->dwFlags & DDSD_CAPS) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    *out = nullptr;
    auto& registry = SurfaceRegistry::Instance();
    const DWORD caps = desc->ddsCaps.dwCaps;
    // Made before the arguments are fully checked, so each failure path below must delete it.
    // `*out` is already null by then and is set only on success.
    auto* surface = new IDirectDrawSurface();
    surface->caps_ = caps;
    if ((caps & DDSCAPS_PRIMARYSURFACE) != 0) {
        if (window_ == nullptr) {
            delete surface;
            return DDERR_NOCOOPERATIVELEVELSET;
        }
        // The primary is the window's display: the mode's size in full screen, else the client area.
        int width = modeWidth_;
        int height = modeHeight_;
        if (!fullScreen_) {
            RECT client{};
            GetClientRect(window_, &client);
            width = client.right - client.left;
            height = client.bottom - client.top;
        }
        const host::FrameBuffer* frame = host::CurrentFrameBuffer();
        // A display already open at the right size is used again and not reopened.
        if (frame == nullptr || frame->width != width || frame->height != height) {
            frame = host::OpenDisplay(window_, width, height);
        }
        if (frame == nullptr) {
            delete surface;
            return DDERR_GENERIC;
        }
        host::SetDisplayFullScreen(fullScreen_);
        // Size and pitch come from the frame buffer itself, since Row() steps through that memory
        // with them.
        surface->width_ = frame->width;
        surface->height_ = frame->height;
        surface->pitch_ = frame->pitchBytes;
        surface->format_ = host::DisplayPixelFormat();
        // Registered before the back buffer is checked; if that fails, the delete takes it out
        // again through Forget.
        registry.live.push_back(surface);
        if ((desc->dwFlags & DDSD_BACKBUFFERCOUNT) != 0 && desc->dwBackBufferCount > 0) {
            // A chain has exactly one back buffer, and the caller must have asked for
            // DDSCAPS_FLIP, which Flip tests.
            if (desc->dwBackBufferCount != 1 || (caps & DDSCAPS_FLIP) == 0) {
                delete surface;
                return DDERR_INVALIDPARAMS;
            }
            auto* back = new IDirectDrawSurface();
            back->caps_ = DDSCAPS_BACKBUFFER | (caps & DDSCAPS_3DDEVICE) | DDSCAPS_VIDEOMEMORY;
            back->width_ = surface->width_;
            back->height_ = surface->height_;
            back->pitch_ = host::detail::PaddedPitchBytes(back->width_);
            back->format_ = surface->format_;
            back->memory_.assign(static_cast<size_t>(back->pitch_ / 2) * back->height_, 0);
            back->front_ = surface;
            registry.live.push_back(back);
            // The front owns the back buffer's first reference and releases it in its destructor;
            // `front_` is a bare pointer the other way.
            surface->backBuffer_ = back;
            surface->caps_ |= DDSCAPS_FRONTBUFFER;
        }
        *out = surface;
        return DD_OK;
    }
    // Other surfaces must state both width and height, neither of them 0.
    if ((desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT) || desc->dwWidth == 0 ||
        desc->dwHeight == 0 || desc->dwWidth > registry.maxWidth || desc->dwHeight > host::kLargestSurfaceSide) {
        delete surface;
        return DDERR_INVALIDPARAMS;
    }
    surface->width_ = static_cast<int>(desc->dwWidth);
    surface->height_ = static_cast<int>(desc->dwHeight);
    surface->pitch_ = host::detail::PaddedPitchBytes(surface->width_);
    if ((caps & DDSCAPS_ZBUFFER) != 0) {
        // A depth surface that names no bit depth gets 16, the only depth accepted.
        const DWORD bits = (desc->dwFlags & DDSD_ZBUFFERBITDEPTH) != 0 ? desc->dwZBufferBitDepth : 16;
        if (bits != 16) {
            delete surface;
            return DDERR_UNSUPPORTED;
        }
        surface->format_ = DDPIXELFORMAT{32, DDPF_ZBUFFER, 16, 0, 0, 0};
    } else if ((desc->dwFlags & DDSD_PIXELFORMAT) != 0 && (desc->ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8) != 0) {
        // Index surfaces can be neither drawn to in 3D nor flipped.
        if (desc->ddpfPixelFormat.dwRGBBitCount != 8 || (caps & (DDSCAPS_3DDEVICE | DDSCAPS_FLIP)) != 0) {
            delete surface;
            return DDERR_INVALIDPIXELFORMAT;
        }
        surface->format_ = DDPIXELFORMAT{32, DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0};
        // One byte a pixel, with rows rounded up to a multiple of 4 bytes: a width of 13 gives 16,
        // and 16 stays 16.
        surface->pitch_ = (surface->width_ + 3) & ~3;
    } else if ((desc->dwFlags & DDSD_PIXELFORMAT) != 0) {
        const DDPIXELFORMAT& f = desc->ddpfPixelFormat;
        // The layouts accepted, as bits of red, green and blue, are 5-5-5, 6-5-5, 5-6-5 and 5-5-6.
        // Blits copy the 16 bits as they are, without converting between layouts.
        const bool known =
            f.dwRGBBitCount == 16 && ((f.dwRBitMask == 0x7C00 && f.dwGBitMask == 0x03E0 && f.dwBBitMask == 0x001F) ||
                                      (f.dwRBitMask == 0xFC00 && f.dwGBitMask == 0x03E0 && f.dwBBitMask == 0x001F) ||
                                      (f.dwRBitMask == 0xF800 && f.dwGBitMask == 0x07E0 && f.dwBBitMask == 0x001F) ||
                                      (f.dwRBitMask == 0xF800 && f.dwGBitMask == 0x07C0 && f.dwBBitMask == 0x003F));
        if (!known) {
            delete surface;
            return DDERR_UNSUPPORTED;
        }
        surface->format_ = f;
    } else {
        surface->format_ = host::DisplayPixelFormat();
    }
    const size_t bytes = static_cast<size_t>(surface->pitch_) * surface->height_;
    if ((caps & DDSCAPS_VIDEOMEMORY) != 0) {
        // A surface that fills the memory exactly still fits.
        if (registry.videoUsed + bytes > registry.videoTotal) {
            delete surface;
            return DDERR_OUTOFVIDEOMEMORY;
        }
        // The same amount is noted on the surface and added to the total, so that Forget later
        // takes away just what was added.
        surface->videoBytes_ = bytes;
        registry.videoUsed += bytes;
    }
    // The storage counts 16-bit units, so bytes are halved, rounding up. An indexed surface of 3
    // by 3 has rows of 4 bytes: 12 bytes, or 6 units.
    surface->memory_.assign((bytes + 1) / 2, 0);
    registry.live.push_back(surface);
    *out = surface;
    return DD_OK;
}

HRESULT IDirectDraw::CreateClipper(DWORD flags, IDirectDrawClipper** out, void* outer) {
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = new IDirectDrawClipper();
    return DD_OK;
}

HRESULT IDirectDraw::CreatePalette(DWORD flags, const PALETTEENTRY* entries, IDirectDrawPalette** out, void* outer) {
    if (out == nullptr || entries == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *out = nullptr;
    if ((flags & (DDPCAPS_8BIT | DDPCAPS_4BIT)) == 0) {
        return DDERR_UNSUPPORTED;
    }
    auto* palette = new IDirectDrawPalette();
    // `entries` must hold 256 colours for an 8-bit palette and 16 for a 4-bit one; with both flags
    // set, 256 are read.
    std::copy_n(entries, (flags & DDPCAPS_8BIT) != 0 ? 256 : 16, palette->entries_);
    *out = palette;
    return DD_OK;
}

HRESULT IDirectDraw::FlipToGDISurface() {
    return DD_OK;  // the window system draws its own boxes over the display
}

// The answer is the same on every call, so a caller that polls for the blank goes on at once.
HRESULT IDirectDraw::GetVerticalBlankStatus(BOOL* inBlank) {
    if (inBlank == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *inBlank = TRUE;  // presenting is already paced by the renderer
    return DD_OK;
}

// Returns without waiting, in step with GetVerticalBlankStatus, which reports a blank at every
// call.
HRESULT IDirectDraw::WaitForVerticalBlank(DWORD flags, void* event) {
    return DD_OK;
}

HRESULT IDirectDraw::GetAvailableVidMem(const DDSCAPS* caps, DWORD* total, DWORD* free) {
    if (caps == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    // The capabilities in `caps` make no difference, as there is a single pool. Either result
    // pointer may be null.
    const auto& registry = SurfaceRegistry::Instance();
    if (total != nullptr) {
        *total = registry.videoTotal;
    }
    if (free != nullptr) {
        *free = registry.videoTotal - static_cast<DWORD>(registry.videoUsed);
    }
    return DD_OK;
}

HRESULT IDirectDraw::EnumDisplayModes(bool (*callback)(const DDSURFACEDESC& mode, void* context), void* context) {
    static constexpr int kModes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    // Each size is offered first with 16 bits and then with 32, from the smallest up, making eight
    // calls at most.
    for (const auto& mode : kModes) {
        for (DWORD bits : {16u, 32u}) {
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
            desc.dwWidth = static_cast<DWORD>(mode[0]);
            desc.dwHeight = static_cast<DWORD>(mode[1]);
            desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
            desc.ddpfPixelFormat.dwRGBBitCount = bits;
            // The callback returns false to stop the listing, which still counts as success.
            if (!callback(desc, context)) {
                return DD_OK;
            }
        }
    }
    return DD_OK;
}

HRESULT DirectDrawCreate(const GUID* driver, IDirectDraw** out, void* outer) {
    if (out == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    if (driver != nullptr) {
        return DDERR_INVALIDDIRECTDRAWGUID;  // there is only the primary display driver
    }
    *out = new IDirectDraw();
    return DD_OK;
}

HRESULT DirectDrawEnumerateA(bool (*callback)(const GUID* guid, const char* description, const char* name,
                                              void* context),
                             void* context) {
    if (callback == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    // The null GUID is the one that DirectDrawCreate accepts. With one driver to list, the
    // callback's wish to go on or stop makes no difference.
    callback(nullptr, "Primary Display Driver", "display", context);
    return DD_OK;
}

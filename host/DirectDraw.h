// The DirectDraw subset the game's display code uses: one DirectDraw object per display, surfaces of
// 16-bit pixels (colour in the four 16-bit layouts, or depth) and off-screen surfaces of 8-bit palette
// indices with their palettes (read and written through locks only), nested locks, Blt with colour keys,
// mirroring and nearest-point stretching, fills, a flip chain whose flip copies (the back buffer keeps
// its picture), clippers and lost surfaces. The primary surface is the display of the cooperative
// window: its pixels are what host::PresentFrame shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/CountedObject.h"
#include "host/DisplayResultCodes.h"
#include "host/Win32Types.h"

// An interface the object does not offer.
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);

// Surface description flags.
constexpr DWORD DDSD_CAPS = 0x1;
constexpr DWORD DDSD_HEIGHT = 0x2;
constexpr DWORD DDSD_WIDTH = 0x4;
constexpr DWORD DDSD_PITCH = 0x8;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x20;
constexpr DWORD DDSD_ZBUFFERBITDEPTH = 0x40;
constexpr DWORD DDSD_PIXELFORMAT = 0x1000;

// Surface capabilities.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x4;
constexpr DWORD DDSCAPS_COMPLEX = 0x8;
constexpr DWORD DDSCAPS_FLIP = 0x10;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x20;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x40;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x800;
constexpr DWORD DDSCAPS_TEXTURE = 0x1000;
constexpr DWORD DDSCAPS_3DDEVICE = 0x2000;
constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x4000;
constexpr DWORD DDSCAPS_ZBUFFER = 0x20000;
// A texture surface filled by a Direct3D texture Load from another texture.
constexpr DWORD DDSCAPS_ALLOCONLOAD = 0x4000000;

// Pixel-format flags.
constexpr DWORD DDPF_ALPHAPIXELS = 0x1;
constexpr DWORD DDPF_PALETTEINDEXED4 = 0x8;
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x20;
constexpr DWORD DDPF_RGB = 0x40;
constexpr DWORD DDPF_ZBUFFER = 0x400;

// Blt flags and effects.
constexpr DWORD DDBLT_ASYNC = 0x200;
constexpr DWORD DDBLT_COLORFILL = 0x400;
constexpr DWORD DDBLT_DDFX = 0x800;
constexpr DWORD DDBLT_KEYSRC = 0x8000;
constexpr DWORD DDBLT_KEYSRCOVERRIDE = 0x10000;
constexpr DWORD DDBLT_ROP = 0x20000;
constexpr DWORD DDBLT_ZBUFFER = 0x800000;
constexpr DWORD DDBLT_WAIT = 0x1000000;
constexpr DWORD DDBLT_DEPTHFILL = 0x2000000;
constexpr DWORD DDBLT_ZBUFFERDESTCONSTOVERRIDE = 0x4000;
constexpr DWORD DDBLTFX_MIRRORLEFTRIGHT = 0x2;
constexpr DWORD DDBLTFX_MIRRORUPDOWN = 0x4;

constexpr DWORD DDBLTFAST_WAIT = 0x10;
constexpr DWORD DDLOCK_WAIT = 0x1;
constexpr DWORD DDLOCK_NOSYSLOCK = 0x800;
constexpr DWORD DDFLIP_WAIT = 0x1;
constexpr DWORD DDCKEY_SRCBLT = 0x8;
constexpr DWORD DDSCL_FULLSCREEN = 0x1;
constexpr DWORD DDSCL_NORMAL = 0x8;
constexpr DWORD DDSCL_EXCLUSIVE = 0x10;
constexpr DWORD DDWAITVB_BLOCKBEGIN = 0x1;

// Palette capabilities: palettes of 16 or 256 entries (a 16-entry one keeps the rest of its 256 at 0).
constexpr DWORD DDPCAPS_4BIT = 0x1;
constexpr DWORD DDPCAPS_8BIT = 0x4;
constexpr DWORD DDPCAPS_INITIALIZE = 0x8;
constexpr DWORD DDPCAPS_ALLOW256 = 0x40;

// Capability bits of the driver; depth-tested blits (DDCAPS_ZBLTS) are never offered.
constexpr DWORD DDCAPS_BLT = 0x40;
constexpr DWORD DDCAPS_BLTSTRETCH = 0x200;
constexpr DWORD DDCAPS_COLORKEY = 0x400000;
constexpr DWORD DDCAPS_ZBLTS = 0x20000;

struct DDPIXELFORMAT {
    DWORD dwSize = 32;
    DWORD dwFlags = 0;
    DWORD dwRGBBitCount = 0;  // also the depth bits of a depth format
    DWORD dwRBitMask = 0;
    DWORD dwGBitMask = 0;
    DWORD dwBBitMask = 0;
};

struct DDSCAPS {
    DWORD dwCaps = 0;
};

struct DDSURFACEDESC {
    DWORD dwSize = 108;
    DWORD dwFlags = 0;
    DWORD dwHeight = 0;
    DWORD dwWidth = 0;
    LONG lPitch = 0;
    DWORD dwBackBufferCount = 0;
    DWORD dwZBufferBitDepth = 0;
    void* lpSurface = nullptr;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue = 0;
    DWORD dwColorSpaceHighValue = 0;
};

struct DDBLTFX {
    DWORD dwSize = 100;
    DWORD dwDDFX = 0;
    DWORD dwROP = 0;
    DWORD dwZBufferOpCode = 0;
    DWORD dwZDestConst = 0;
    DWORD dwFillColor = 0;  // also the fill depth of DDBLT_DEPTHFILL
    DDCOLORKEY ddckSrcColorkey;
};

struct DDCAPS {
    DWORD dwSize = 364;
    DWORD dwCaps = 0;
    DWORD dwVidMemTotal = 0;
    DWORD dwVidMemFree = 0;
};

struct GUID {
    uint8_t bytes[16];
};

inline bool operator==(const GUID& a, const GUID& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.bytes[i] != b.bytes[i]) {
            return false;
        }
    }
    return true;
}

// The interfaces QueryInterface hands out. The numbers are this layer's own.
constexpr GUID IID_IDirectDraw2{{0x54, 0x4F, 0x56, 0x49, 0x53, 0x44, 0x44, 0x32, 0, 0, 0, 0, 0, 0, 0, 1}};
constexpr GUID IID_IDirect3D{{0x54, 0x4F, 0x56, 0x49, 0x53, 0x44, 0x33, 0x44, 0, 0, 0, 0, 0, 0, 0, 2}};
// The two devices of the Direct3D interface's list, both drawn by the software rasteriser.
constexpr GUID IID_IDirect3DRGBDevice{{0x54, 0x4F, 0x56, 0x49, 0x53, 0x52, 0x47, 0x42, 0, 0, 0, 0, 0, 0, 0, 3}};
constexpr GUID IID_IDirect3DRampDevice{{0x54, 0x4F, 0x56, 0x49, 0x53, 0x52, 0x4D, 0x50, 0, 0, 0, 0, 0, 0, 0, 4}};
// The Direct3D texture interface of a texture surface.
constexpr GUID IID_IDirect3DTexture{{0x54, 0x4F, 0x56, 0x49, 0x53, 0x54, 0x45, 0x58, 0, 0, 0, 0, 0, 0, 0, 5}};

class IDirectDrawSurface;

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

// 256 colours for surfaces of 8-bit indices.
class IDirectDrawPalette : public CountedObject {
public:
    HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries) const;
    HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries);

private:
    friend class IDirectDraw;
    IDirectDrawPalette() = default;
    ~IDirectDrawPalette() override = default;
    PALETTEENTRY entries_[256];
};

class IDirectDrawClipper : public CountedObject {
public:
    HRESULT SetHWnd(DWORD flags, HWND window);
    HWND Window() const { return window_; }

private:
    HWND window_ = nullptr;
};

class IDirectDrawSurface {
public:
    IDirectDrawSurface(const IDirectDrawSurface&) = delete;
    IDirectDrawSurface& operator=(const IDirectDrawSurface&) = delete;

    uint32_t AddRef() { return ++references_; }
    // At 0 the surface and the back buffer it owns go away.
    uint32_t Release();

    // Locks nest: each Lock needs its Unlock. The whole surface is always locked (rect must be null).
    HRESULT Lock(const RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
    HRESULT Unlock(void* bits);
    HRESULT IsLost();
    // Gives a lost surface its memory back; the picture is undefined (filled with a marker colour).
    HRESULT Restore();
    HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);
    HRESULT GetPixelFormat(DDPIXELFORMAT* format);

    // dstRect/srcRect null mean the whole surface. Sizes that differ stretch with nearest points.
    HRESULT Blt(const RECT* dstRect, IDirectDrawSurface* source, const RECT* srcRect, DWORD flags, const DDBLTFX* fx);
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags);
    HRESULT GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface** out);
    HRESULT AddAttachedSurface(IDirectDrawSurface* other);
    HRESULT DeleteAttachedSurface(DWORD flags, IDirectDrawSurface* other);
    HRESULT SetColorKey(DWORD flags, const DDCOLORKEY* key);
    HRESULT SetClipper(IDirectDrawClipper* clipper);
    // Only surfaces of 8-bit indices take a palette (DDERR_INVALIDPIXELFORMAT otherwise); null removes it.
    HRESULT SetPalette(IDirectDrawPalette* palette);
    // The palette with a reference added; DDERR_NOPALETTEATTACHED when there is none.
    HRESULT GetPalette(IDirectDrawPalette** out);
    // A plain copy to (x, y) of this surface, the rectangle's size.
    HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, const RECT* srcRect, DWORD flags);
    // A Direct3D device GUID of the Direct3D interface's list gives a device drawing into this surface
    // (an IDirect3DDevice); IID_IDirect3DTexture on a texture surface its texture interface (an
    // IDirect3DTexture holding a reference of the surface); anything else E_NOINTERFACE.
    HRESULT QueryInterface(const GUID& iid, void** out);

    // What a test wants to see: the memory, its pitch in bytes and the size.
    int Width() const { return width_; }
    int Height() const { return height_; }
    int PitchBytes() const { return pitch_; }
    const uint16_t* Row(int y) const;
    uint16_t* Row(int y);
    bool IsPrimary() const { return (caps_ & DDSCAPS_PRIMARYSURFACE) != 0; }
    bool IsIndexed() const { return (format_.dwFlags & DDPF_PALETTEINDEXED8) != 0; }
    int LockDepth() const { return locks_; }

private:
    friend class IDirectDraw;
    friend struct SurfaceRegistry;
    IDirectDrawSurface() = default;
    ~IDirectDrawSurface();
    bool Lost() const { return lost_; }
    uint16_t* Pixels();
    HRESULT BlitPixels(const RECT& dst, IDirectDrawSurface& source, const RECT& src, const RECT& visible, DWORD flags,
                       const DDBLTFX* fx);
    void Damage(const RECT& rect);

    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    DWORD caps_ = 0;
    DDPIXELFORMAT format_;
    std::vector<uint16_t> memory_;  // not used by the primary, whose memory is the display's
    int locks_ = 0;
    bool lost_ = false;
    bool hasKey_ = false;
    DDCOLORKEY key_;
    uint32_t references_ = 1;
    size_t videoBytes_ = 0;
    IDirectDrawSurface* backBuffer_ = nullptr;  // owned by a flip chain's front surface
    IDirectDrawSurface* front_ = nullptr;       // the front of a back buffer
    IDirectDrawClipper* clipper_ = nullptr;
    IDirectDrawPalette* palette_ = nullptr;
    std::vector<IDirectDrawSurface*> attached_;
};

class IDirectDraw {
public:
    uint32_t AddRef() { return ++references_; }
    uint32_t Release();
    // IID_IDirectDraw2 answers this same object (its second interface offers nothing more here);
    // IID_IDirect3D a new Direct3D interface (an IDirect3D); anything else E_NOINTERFACE.
    HRESULT QueryInterface(const GUID& iid, void** out);

    HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* emulationCaps);
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    // Exclusive full screen at that size (the window system's full-screen mode).
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
    HRESULT RestoreDisplayMode();
    HRESULT CreateSurface(const DDSURFACEDESC* desc, IDirectDrawSurface** out, void* outer);
    HRESULT CreateClipper(DWORD flags, IDirectDrawClipper** out, void* outer);
    // flags must hold DDPCAPS_8BIT (the 256 entries are copied) or DDPCAPS_4BIT (16 are).
    HRESULT CreatePalette(DWORD flags, const PALETTEENTRY* entries, IDirectDrawPalette** out, void* outer);
    HRESULT FlipToGDISurface();
    HRESULT GetVerticalBlankStatus(BOOL* inBlank);
    HRESULT WaitForVerticalBlank(DWORD flags, void* event);
    // caps: DDSCAPS_TEXTURE, DDSCAPS_ZBUFFER or DDSCAPS_OFFSCREENPLAIN; all share one video memory.
    HRESULT GetAvailableVidMem(const DDSCAPS* caps, DWORD* total, DWORD* free);
    // Calls back with every display mode (width, height, bits) until the callback answers false.
    HRESULT EnumDisplayModes(bool (*callback)(const DDSURFACEDESC& mode, void* context), void* context);

    HWND CooperativeWindow() const { return window_; }
    bool IsFullScreen() const { return fullScreen_; }

private:
    friend HRESULT DirectDrawCreate(const GUID* driver, IDirectDraw** out, void* outer);
    IDirectDraw() = default;
    HWND window_ = nullptr;
    DWORD level_ = 0;
    bool fullScreen_ = false;
    int modeWidth_ = 0;
    int modeHeight_ = 0;
    uint32_t references_ = 1;
};

// The second DirectDraw interface has no operation the first lacks.
using IDirectDraw2 = IDirectDraw;

// The one display driver (its GUID is null: the primary display driver).
HRESULT DirectDrawCreate(const GUID* driver, IDirectDraw** out, void* outer);
// Calls back once per driver (guid null for the primary display driver) until the callback answers false.
HRESULT DirectDrawEnumerateA(bool (*callback)(const GUID* guid, const char* description, const char* name,
                                              void* context),
                             void* context);

namespace host {

// The widest and highest surface the display makes; larger creations fail (a test may lower the width,
// see host/HeadlessDisplay.h).
constexpr DWORD kLargestSurfaceSide = 16384;
// The display's own 16-bit layout (565 under SDL): red, green and blue masks.
DDPIXELFORMAT DisplayPixelFormat();
// Bytes of video memory surfaces may take (headless can change it to run out early).
DWORD VideoMemoryTotal();

}  // namespace host

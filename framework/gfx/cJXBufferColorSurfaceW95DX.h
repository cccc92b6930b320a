// A colour surface: creation in video or system memory, the colour key as a blit override, the
// clipper of a window, and the pixel format it reports.
#pragma once

#include "framework/gfx/cJXBufferSurfaceW95DX.h"

class cQLPalette;
class IDirectDrawClipper;

class cJXBufferColorSurfaceW95DX : public cJXBufferSurfaceW95DX {
public:
    ~cJXBufferColorSurfaceW95DX() override;

    bool Destroy() override;
    // The key travels as an override: the key value is both the low and the high source key.
    bool SetBlitParams(const JXBlitParams& params) override;
    bool Fill(uint32_t value, const JXRect& rect) override;

    // Placement 0 system memory, 3 video memory only, anything else video memory first. Code 4 in
    // `format` is replaced by the surface's concrete layout.
    virtual bool Create(int32_t width, int32_t height, JXColorFormat& format, int32_t placement, bool asTexture);
    // 16-bit displays have no palettes: these answer false.
    virtual bool SetPalette(cQLPalette* palette);
    virtual bool ClearPalette();
    virtual bool SetColorKey(uint32_t key);
    virtual bool SetClipperWindow(HWND window);
    virtual bool GetPixelFormat(JXColorFormat* format, DDPIXELFORMAT* pixelFormat);

protected:
    bool CreateWithCaps(DWORD caps, JXColorFormat& format);

    IDirectDrawClipper* mClipper = nullptr;
};

// The format code of a DirectDraw pixel format; false for bit counts no layout has.
bool JXColorFormatFromPixelFormat(const DDPIXELFORMAT& pixelFormat, JXColorFormat* format);

// The drawing buffer as its users see it: a rectangle of pixels in a colour surface, optionally with
// a depth surface of the same size. Not reference counted: its owner deletes it.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"

class cQLPalette;

class cIJXBuffer {
public:
    virtual ~cIJXBuffer() = default;

    // Life cycle and surfaces.
    virtual bool Init(int32_t width, int32_t height, const JXColorFormat& colorFormat, cQLPalette* palette,
                      const JXDepthFormat& depthFormat, int32_t placement, bool texture) = 0;
    virtual bool Destroy() = 0;
    virtual bool CreateSurfaces() = 0;
    virtual bool DestroySurfaces() = 0;

    // Locking: kinds are single bits; memory kinds make the bits and pitch valid until the unlock.
    virtual bool LockColor(uint32_t kind) = 0;
    virtual bool UnlockColor(uint32_t kind) = 0;
    virtual bool IsColorLocked() = 0;
    virtual bool LockDepth(uint32_t kind) = 0;
    virtual bool UnlockDepth(uint32_t kind) = 0;
    virtual bool IsDepthLocked() = 0;
    virtual bool CheckSurfaces() = 0;

    // Geometry and formats.
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
    virtual void GetBounds(JXRect* bounds) = 0;
    virtual const JXRect* GetBoundsRef() = 0;
    virtual uint32_t GetMemorySize() = 0;
    virtual void GetColorFormat(JXColorFormat* format) = 0;
    virtual void GetPixelFormat(JXColorFormat* format) = 0;
    virtual cQLPalette* GetPalette() = 0;
    virtual cQLPalette* SetPalette(cQLPalette* palette) = 0;
    virtual int32_t GetBitsPerPixel() = 0;
    virtual int32_t GetBytesPerPixel() = 0;
    virtual bool IsInVideoMemory() = 0;
    virtual bool IsTexture() = 0;
    virtual void GetDepthFormat(JXDepthFormat* format) = 0;
    virtual bool HasDepth() = 0;

    // Fills.
    virtual bool FillAll(uint32_t color, const JXRect* clip) = 0;
    virtual bool FillRectCoords(uint32_t color, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                const JXRect* clip) = 0;
    virtual bool FillRect(uint32_t color, const JXRect& rect, const JXRect* clip) = 0;
    virtual bool FillAllUnclipped(uint32_t color) = 0;
    virtual bool FillRectCoordsUnclipped(uint32_t color, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual bool FillRectUnclipped(uint32_t color, const JXRect& rect) = 0;
    virtual bool FillDepthAll(uint32_t value) = 0;
    virtual bool FillDepthRect(uint32_t value, const JXRect& rect) = 0;

    // Frames: a band `thickness` pixels wide just inside the rectangle, drawn as four lines (the caller
    // holds a line lock). The unclipped form takes right and bottom as inclusive.
    virtual bool FrameRect(const JXRect& rect, uint32_t color, int32_t thickness) = 0;
    virtual bool FrameRectUnclipped(const JXRect& rect, uint32_t color, int32_t thickness) = 0;

    // Pixel access, valid while a memory kind is locked.
    virtual uint16_t GetPixel(int32_t x, int32_t y) = 0;
    virtual void PutPixel(int32_t x, int32_t y, uint32_t value) = 0;
    virtual uint16_t GetDepth(int32_t x, int32_t y) = 0;
    virtual void PutDepth(int32_t x, int32_t y, uint32_t value) = 0;

    // Blit parameters.
    virtual bool SetColorKey(uint32_t key) = 0;
    virtual bool HasBlitFlags() = 0;
    virtual bool ClearColorKey() = 0;
    virtual bool SetDepthTest(uint32_t flags) = 0;
    virtual bool ClearDepthTest() = 0;
    virtual bool SetBlitParams(const JXBlitParams& params) = 0;
    virtual void GetBlitParams(JXBlitParams* params) = 0;

    // Blits.
    virtual bool BlitWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                const JXBlitParams& params) = 0;
    virtual bool Blit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, const JXRect* clip) = 0;
    virtual bool BlitRawWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                   const JXBlitParams& params) = 0;
    virtual bool BlitRaw(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect) = 0;
    virtual bool StretchBlitWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                       const JXBlitParams& params) = 0;
    virtual bool StretchBlit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, const JXRect* clip) = 0;
    virtual bool StretchBlitRawWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                          const JXBlitParams& params) = 0;
    virtual bool StretchBlitRaw(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect) = 0;
    virtual bool CopyDepth(cIJXBuffer* source, uint32_t unused) = 0;
    virtual bool CopyFrom(cIJXBuffer* source) = 0;
    virtual bool CopyDepthFrom(cIJXBuffer* source) = 0;
    virtual bool TileBlit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, int32_t offsetX,
                          int32_t offsetY) = 0;
    virtual bool FrameBlit(cIJXBuffer* frame, const JXRect& cell, const JXRect& dstRect, bool fillCentre) = 0;
    virtual bool RotatedBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dstPoint, int32_t angle) = 0;

    // Colour values in the buffer's layout.
    virtual uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) = 0;
    virtual bool MakeColorTo(uint16_t* pixel, uint32_t red, uint32_t green, uint32_t blue) = 0;
    virtual bool SplitColor(uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) = 0;
    virtual bool ConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode) = 0;
    virtual bool ConvertBuffer(int32_t fromCode, int32_t toCode) = 0;

    // Raw access, valid while a memory kind is locked.
    virtual void* GetColorBits() = 0;
    virtual int32_t GetColorPitch() = 0;
    virtual void* GetDepthBits() = 0;
    virtual int32_t GetDepthPitch() = 0;

    virtual void SetRestoreCallback(JXRestoreCallback callback, void* user, uint32_t value) = 0;
    virtual bool ApplyPalette() = 0;
};

// The framework's drawing buffer: geometry, clipping and software pixel work here, every hardware
// operation (creation, fill, blit, lock, colour key) through its DirectDraw surface wrappers.
#pragma once

#include "framework/gfx/cIJXBuffer.h"

class cJXBufferColorSurfaceW95DX;
class cJXBufferDepthSurfaceW95DX;

class cJXBuffer : public cIJXBuffer {
public:
    cJXBuffer() = default;
    ~cJXBuffer() override;
    cJXBuffer(const cJXBuffer&) = delete;
    cJXBuffer& operator=(const cJXBuffer&) = delete;

    bool Init(int32_t width, int32_t height, const JXColorFormat& colorFormat, cQLPalette* palette,
              const JXDepthFormat& depthFormat, int32_t placement, bool texture) override;
    bool Destroy() override;
    bool CreateSurfaces() override;
    bool DestroySurfaces() override;

    bool LockColor(uint32_t kind) override;
    bool UnlockColor(uint32_t kind) override;
    bool IsColorLocked() override { return mColorLockKinds != 0; }
    bool LockDepth(uint32_t kind) override;
    bool UnlockDepth(uint32_t kind) override;
    bool IsDepthLocked() override { return mDepthLockKinds != 0; }
    bool CheckSurfaces() override;

    int32_t GetWidth() override { return mBounds.right; }
    int32_t GetHeight() override { return mBounds.bottom; }
    void GetBounds(JXRect* bounds) override;
    const JXRect* GetBoundsRef() override { return &mBounds; }
    uint32_t GetMemorySize() override;
    void GetColorFormat(JXColorFormat* format) override { *format = mColorFormat; }
    void GetPixelFormat(JXColorFormat* format) override { *format = mColorFormat; }
    cQLPalette* GetPalette() override { return mPalette; }
    cQLPalette* SetPalette(cQLPalette* palette) override;
    int32_t GetBitsPerPixel() override { return mColorFormat.bits; }
    int32_t GetBytesPerPixel() override { return mColorFormat.bits / 8; }
    bool IsInVideoMemory() override;
    bool IsTexture() override { return mTexture; }
    void GetDepthFormat(JXDepthFormat* format) override { *format = mDepthFormat; }
    bool HasDepth() override { return mDepthFormat.bits > 0; }

    bool FillAll(uint32_t color, const JXRect* clip) override;
    bool FillRectCoords(uint32_t color, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        const JXRect* clip) override;
    bool FillRect(uint32_t color, const JXRect& rect, const JXRect* clip) override;
    bool FillAllUnclipped(uint32_t color) override;
    bool FillRectCoordsUnclipped(uint32_t color, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool FillRectUnclipped(uint32_t color, const JXRect& rect) override;
    bool FillDepthAll(uint32_t value) override;
    bool FillDepthRect(uint32_t value, const JXRect& rect) override;
    bool FrameRect(const JXRect& rect, uint32_t color, int32_t thickness) override;
    bool FrameRectUnclipped(const JXRect& rect, uint32_t color, int32_t thickness) override;

    // Debug builds refuse points outside the buffer or an unlocked surface (0, no store). Every depth
    // keeps one pixel in each 16-bit word of its surface: 4- and 8-bit buffers store their palette
    // indices as such words.
    uint16_t GetPixel(int32_t x, int32_t y) override;
    void PutPixel(int32_t x, int32_t y, uint32_t value) override;
    uint16_t GetDepth(int32_t x, int32_t y) override;
    void PutDepth(int32_t x, int32_t y, uint32_t value) override;

    bool SetColorKey(uint32_t key) override;
    bool HasBlitFlags() override { return mBlitParams.flags != 0; }
    bool ClearColorKey() override;
    bool SetDepthTest(uint32_t flags) override;
    bool ClearDepthTest() override;
    bool SetBlitParams(const JXBlitParams& params) override;
    void GetBlitParams(JXBlitParams* params) override { *params = mBlitParams; }

    bool BlitWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                        const JXBlitParams& params) override;
    bool Blit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, const JXRect* clip) override;
    bool BlitRawWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                           const JXBlitParams& params) override;
    bool BlitRaw(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect) override;
    bool StretchBlitWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                               const JXBlitParams& params) override;
    bool StretchBlit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, const JXRect* clip) override;
    bool StretchBlitRawWithParams(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect,
                                  const JXBlitParams& params) override;
    bool StretchBlitRaw(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect) override;
    bool CopyDepth(cIJXBuffer* source, uint32_t unused) override;
    bool CopyFrom(cIJXBuffer* source) override;
    bool CopyDepthFrom(cIJXBuffer* source) override;
    // A tile of zero width or height draws nothing.
    bool TileBlit(cIJXBuffer* source, const JXRect& srcRect, const JXRect& dstRect, int32_t offsetX,
                  int32_t offsetY) override;
    bool FrameBlit(cIJXBuffer* frame, const JXRect& cell, const JXRect& dstRect, bool fillCentre) override;
    // Angles 90, 180 and 270; any other angle copies nothing and answers false.
    bool RotatedBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dstPoint, int32_t angle) override;

    uint16_t MakeColor(uint32_t red, uint32_t green, uint32_t blue) override;
    bool MakeColorTo(uint16_t* pixel, uint32_t red, uint32_t green, uint32_t blue) override;
    bool SplitColor(uint32_t pixel, uint8_t* red, uint8_t* green, uint8_t* blue) override;
    bool ConvertPixel(uint16_t* pixel, int32_t fromCode, int32_t toCode) override;
    bool ConvertBuffer(int32_t fromCode, int32_t toCode) override;

    void* GetColorBits() override;
    int32_t GetColorPitch() override;
    void* GetDepthBits() override;
    int32_t GetDepthPitch() override;

    void SetRestoreCallback(JXRestoreCallback callback, void* user, uint32_t value) override;
    bool ApplyPalette() override;

    // Software blends (cJXBufferBlends.cpp): 16-bit layouts 5 to 8 only, other depths stay unchanged.
    // The point blits take the source rectangle in the source's coordinates and its destination's
    // top-left corner; a source pixel equal to the source's colour key (with flag 0x02) is skipped.
    // Channels saturate at 0 and 255.
    bool AlphaBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha);
    bool AlphaBlitUnclipped(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha);
    bool PremultipliedBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha);
    bool PremultipliedBlitUnclipped(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float alpha);
    bool TintRect(uint32_t color, const JXRect& rect, float alpha);
    bool TintRectUnclipped(uint32_t color, const JXRect& rect, float alpha);
    // The caller keeps the rectangle inside the buffer.
    bool ScaleBrightness(const JXRect& rect, float factor);
    bool SoftenBlit(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float weight);
    bool SoftenBlitUnclipped(cIJXBuffer* source, const JXRect& srcRect, const JXPoint& dst, float weight);
    // One pixel through the display's blend routine (the buffer's own layout before one is chosen);
    // the colour memory must be locked.
    void BlendPixel(int32_t x, int32_t y, uint32_t color, float alpha);

    // Shapes (cJXBufferShapes.cpp), on colour memory the caller has locked. The clipped operations
    // keep every pixel inside the buffer; the unclipped twins trust their caller.
    bool DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness);
    bool DrawLineUnclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness);
    bool DrawBlendedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness,
                         float alpha);
    bool DrawBlendedLineUnclipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t thickness,
                                  float alpha);
    // The circle of the square whose left, top and right edges are given; `bottom` is ignored.
    bool DrawCircle(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color, int32_t thickness);
    bool DrawCircleUnclipped(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color,
                             int32_t thickness);
    bool FillCircle(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color);
    bool FillCircleUnclipped(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color);
    bool FloodFill(int32_t x, int32_t y, uint32_t color);
    bool FloodFillUnbounded(int32_t x, int32_t y, uint32_t color);
    bool BoundaryFill(int32_t x, int32_t y, uint32_t fillColor, uint32_t borderColor);
    bool BoundaryFillUnbounded(int32_t x, int32_t y, uint32_t fillColor, uint32_t borderColor);
    bool DrawBevel(const JXRect& rect, uint32_t color, bool raised, bool fill);
    bool DrawBevelRGB(const JXRect& rect, int32_t red, int32_t green, int32_t blue, bool raised, bool fill);

    bool IsCreated() const { return mCreated; }
    int32_t GetLockCount() const { return mLockCount; }
    cJXBufferColorSurfaceW95DX* GetColorSurface() const { return mColorSurface; }
    cJXBufferDepthSurfaceW95DX* GetDepthSurface() const { return mDepthSurface; }

protected:
    virtual bool AllocateSurfaces();
    virtual bool BuildSurfaces();
    virtual bool BuildDepthSurface();
    virtual bool FreeSurfaces();

    bool mCreated = false;
    JXColorFormat mColorFormat{kJXColorDisplay, 16};
    cQLPalette* mPalette = nullptr;
    JXDepthFormat mDepthFormat;
    JXRect mBounds{0, 0, 0, 0};
    JXBlitParams mBlitParams;
    int32_t mLockCount = 0;
    int32_t mPlacement = 1;
    bool mTexture = false;
    cJXBufferColorSurfaceW95DX* mColorSurface = nullptr;
    cJXBufferDepthSurfaceW95DX* mDepthSurface = nullptr;
    uint32_t mColorLockKinds = 0;
    uint32_t mDepthLockKinds = 0;
    JXRestoreCallback mRestoreCallback = nullptr;
    void* mRestoreUser = nullptr;
    uint32_t mRestoreValue = 0;
};

// The corners of a rectangle turned by `radians` about its centre and moved so that the smallest x
// and y are 0; `bounds` gets {0, 0, largest x, largest y} and points[4] its centre.
void RotatedRectBounds(const JXRect& rect, double radians, JXRect* bounds, JXPoint points[5]);
// {0, 0, width, height}, exchanged for 90 and 270 degrees.
void RotatedRectSize(const JXRect& rect, int32_t degrees, JXRect* out);
void RotatedBufferSize(cIJXBuffer* buffer, int32_t degrees, JXRect* out);

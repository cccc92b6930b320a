// An 8-bit bottom-up DIB section with its own memory device context, coloured by a palette: drawn
// into through the current port between BeginDraw and EndDraw, or written pixel by pixel through the
// top row's address and the (negative) row stride, then copied to the port.
#pragma once

#include <cstdint>

#include "resfile/toolbox/QuickDraw.h"
#include "resfile/toolbox/ToolboxPalette.h"

class MacPicture;

class OffscreenBitmap {
public:
    static constexpr int32_t kLargestSide = 32767;

    OffscreenBitmap();
    explicit OffscreenBitmap(const MacRect& rect);
    ~OffscreenBitmap();
    OffscreenBitmap(const OffscreenBitmap&) = delete;
    OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

    void Reset();
    // With the game palette.
    bool Create(const MacRect& rect);
    // Columns right - left, rows bottom - top; the palette (not owned, may be null for black entries)
    // gives the colour table. False, with no bitmap, for an empty or oversized rectangle or when the
    // section cannot be made.
    bool CreateWithPalette(const MacRect& rect, const ToolboxPalette* palette);
    // Makes a bitmap of the picture's frame moved to (0, 0) unless one exists, and draws the picture
    // into it. True when a bitmap exists.
    bool CreateFromPicture(MacPicture& picture);
    bool IsValid() const { return mBitmap != nullptr; }
    void GetBounds(MacRect* bounds) const;

    // Makes the memory context the current port (the old port is kept until EndDraw). The clipped
    // rectangle is the bounds within `rect` (the bounds when null).
    void BeginDrawGetBits(const MacRect* rect, MacRect* clipped, uint8_t** topRow, int32_t* stride);
    void BeginDraw(const MacRect* rect);
    void EndDraw();
    void UnlockPixels() {}
    uint8_t* GetBaseAddr() const { return mTopRow; }
    int32_t GetStride() const { return mStride; }
    // Whether the bytes lie wholly inside the pixels.
    bool ContainsBytes(const void* address, int32_t count) const;
    // To the current port: a plain copy when the sizes agree, else stretched.
    void CopyBits(const MacRect& source, const MacRect& destination);
    // Vertical first when both are asked.
    void Flip(int16_t horizontal, int16_t vertical);
    void Dispose();

    HDC GetDC() const { return mDC; }
    const ToolboxPalette* GetPalette() const { return mPalette; }

private:
    HBITMAP mBitmap;
    HGDIOBJ mOldBitmap;
    HDC mDC;
    MacPort mSavedPort;
    MacRect mBounds;
    const ToolboxPalette* mPalette;
    uint8_t* mTopRow;
    int32_t mStride;
};

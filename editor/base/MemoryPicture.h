// A memory drawing context with a bitmap of its own selected into it: what an editor window draws into
// before the picture reaches the screen. The owner gives the context its first bitmap back and releases
// both, once, whichever way it goes.
#pragma once

#include <cstdint>

#include "host/Gdi.h"

class MemoryPicture {
public:
    MemoryPicture() = default;
    ~MemoryPicture() { Free(); }

    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    // Takes a memory context and a bitmap made for it, width x height, and selects the bitmap in. When
    // either is missing nothing is held (a context given is released) and the answer is false.
    bool Hold(HDC dc, HBITMAP bitmap, int32_t width, int32_t height);
    void Free();

    HDC GetDC() const { return mDC; }
    bool IsHeld() const { return mDC != nullptr; }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }

private:
    HDC mDC = nullptr;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mFirstBitmap = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

/*
 * Owns a device context and its bitmap as a pair, from Hold until Free.
 */
#include "editor/base/MemoryPicture.h"

bool MemoryPicture::Hold(HDC dc, HBITMAP bitmap, int32_t width, int32_t height) {
    // The earlier pair goes even when the new one is then refused.
    Free();
    if (dc == nullptr || bitmap == nullptr) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (dc != nullptr)
            DeleteDC(dc);
        return false;
    }
    mDC = dc;
    mBitmap = bitmap;
    mFirstBitmap = SelectObject(dc, bitmap);
    mWidth = width;
    mHeight = height;
    return true;
}

void MemoryPicture::Free() {
    if (mDC == nullptr)
        return;
    // A bitmap must not be deleted while selected into a context, so the first one goes back in.
    SelectObject(mDC, mFirstBitmap);
    DeleteObject(mBitmap);
    DeleteDC(mDC);
    mDC = nullptr;
    mBitmap = nullptr;
    mFirstBitmap = nullptr;
    mWidth = mHeight = 0;
}

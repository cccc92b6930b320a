/*
 * Loads one resource bitmap and copies it unscaled to a buffer, whole or cut to a rectangle. Both
 * draws do nothing until Load has succeeded.
 */
#include "editor/live/DialogBitmap.h"

#include <algorithm>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXBMP.h"

DialogBitmap::~DialogBitmap() {
    mBitmap.DeleteObject();
}

int32_t DialogBitmap::Load(uint32_t resourceId) {
    if (mLoaded || !mBitmap.LoadBitmap(resourceId))
        return 0;
    mLoaded = true;
    // A bitmap whose size cannot be read still counts as loaded, but with size 0 there is no area
    // to copy.
    if (!mBitmap.GetSize(&mWidth, &mHeight))
        mWidth = mHeight = 0;
    return 1;
}

void DialogBitmap::Draw(cIJXBuffer* target, int32_t x, int32_t y) {
    if (!mLoaded || target == nullptr || mBitmap.GetBuffer() == nullptr)
        return;
    const JXRect source{0, 0, mWidth, mHeight};
    const JXRect place{x, y, x + mWidth, y + mHeight};
    target->Blit(mBitmap.GetBuffer(), source, place, nullptr);
}

void DialogBitmap::DrawClipped(cIJXBuffer* target, int32_t x, int32_t y, const JXRect& clip) {
    if (!mLoaded || target == nullptr || mBitmap.GetBuffer() == nullptr)
        return;
    // The part of the picture inside `clip`: at x 10 with width 50 and a clip from 30 to 100, it
    // spans 30 to 60.
    const JXRect place{std::max(x, clip.left), std::max(y, clip.top), std::min(x + mWidth, clip.right),
                       std::min(y + mHeight, clip.bottom)};
    if (place.left >= place.right || place.top >= place.bottom)
        return;
    // The same area in the picture's own coordinates, 20 to 50 in that example. Equal sizes keep
    // the copy unscaled.
    const JXRect source{place.left - x, place.top - y, place.right - x, place.bottom - y};
    target->Blit(mBitmap.GetBuffer(), source, place, nullptr);
}

/*
 * Shows one bitmap at the window's top-left corner, as a plain copy or blended by a factor.
 * Creating the window, or changing the bitmap later, sizes the window to the bitmap. Destroying a
 * created window deletes the bitmap it holds at that moment.
 */
#include "framework/gfx/controls/cJXWinBMP.h"

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"

namespace {

constexpr JXRect kNewBitmapWindow{16, 16, 32, 32};

}  // namespace

cJXWinBMP::cJXWinBMP() {
    SetRect(kNewBitmapWindow);
}

cJXWinBMP::~cJXWinBMP() {
    Destroy();
}

bool cJXWinBMP::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXWinBMP) {
        *out = static_cast<cIJXWinBMP*>(this);
        // The caller receives a counted reference and has to release it.
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXWinBMP::FitToBitmap() {
    if (mBitmap != nullptr)
        SetSize(mBitmap->GetWidth(), mBitmap->GetHeight());
}

void cJXWinBMP::SetBitmap(cIJXBuffer* bitmap) {
    mBitmap = bitmap;
    // Before creation the size is left alone; Create does the fitting then.
    if (IsCreated())
        FitToBitmap();
}

void cJXWinBMP::SetBlend(bool on, float factor) {
    mBlend = on;
    mBlendFactor = factor;
}

bool cJXWinBMP::Create() {
    if (IsCreated())
        return true;
    FitToBitmap();
    return cJXWin::Create();
}

bool cJXWinBMP::Destroy() {
    if (IsCreated()) {
        delete mBitmap;
        // Cleared so that a later Paint or FitToBitmap finds no bitmap instead of a deleted one.
        mBitmap = nullptr;
    }
    return cJXWin::Destroy();
}

bool cJXWinBMP::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (mBitmap == nullptr || buffer == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    const JXRect source = *mBitmap->GetBoundsRef();
    const JXRect& draw = GetDrawRect();
    auto* plain = dynamic_cast<cJXBuffer*>(buffer);
    // Blending needs the concrete buffer class; another kind of buffer gets the plain copy.
    if (mBlend && plain != nullptr) {
        plain->AlphaBlit(mBitmap, source, JXPoint{draw.left, draw.top}, mBlendFactor);
    } else {
        buffer->Blit(mBitmap, source,
                     JXRect{draw.left, draw.top, draw.left + mBitmap->GetWidth(), draw.top + mBitmap->GetHeight()},
                     nullptr);
    }
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

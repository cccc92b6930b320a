/*
 * Draws a borrowed picture at the window's top-left corner, after SetImage has sized the window to
 * it; Destroy forgets the picture without deleting it.
 */
#include "game/panels/cWinNbhdPopup.h"

#include "framework/gfx/cJXBMP.h"

cWinNbhdPopup::~cWinNbhdPopup() {
    Destroy();
}

void cWinNbhdPopup::SetImage(cJXBMP* image) {
    mImage = image;
    // A null image leaves the old size, and Paint then draws nothing.
    if (image != nullptr)
        SetSize(image->GetWidth(), image->GetHeight());
    Invalidate();
}

bool cWinNbhdPopup::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (mImage == nullptr || buffer == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    const JXRect& draw = GetDrawRect();
    buffer->Blit(mImage, *mImage->GetBoundsRef(),
                 JXRect{draw.left, draw.top, draw.left + mImage->GetWidth(), draw.top + mImage->GetHeight()}, nullptr);
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

bool cWinNbhdPopup::Destroy() {
    mImage = nullptr;
    return cJXWin::Destroy();
}

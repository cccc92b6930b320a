/*
 * Sizes a dialog to the root window when it is constructed and paints it as one stretch of bitmap
 * or colour. Without a manager or root the rectangle stays unset.
 */
#include "framework/gfx/controls/cJXWinDlgFullScreen.h"

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXWinMgrW95.h"

cJXWinDlgFullScreen::cJXWinDlgFullScreen() {
    if (gWinMgr != nullptr && gWinMgr->GetRoot() != nullptr) {
        JXRect screen;
        gWinMgr->GetRoot()->GetRect(&screen);
        SetRect(screen);
    }
    SetFlag(kFullScreenFlag, true);
}

void cJXWinDlgFullScreen::SetName(const cIJXString* name) {
    mName = name != nullptr ? cQLString(*name) : cQLString();
}

bool cJXWinDlgFullScreen::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    // A missing buffer or a refused lock counts as painted; UnlockColor runs only after a
    // successful lock.
    if (buffer == nullptr || !buffer->LockColor(kJXLockBlit))
        return true;
    if (mBackground != nullptr)
        buffer->Blit(mBackground, *mBackground->GetBoundsRef(), GetDrawRect(), nullptr);
    else
        buffer->FillRect(GetUserValue(), GetDrawRect(), nullptr);
    buffer->UnlockColor(kJXLockBlit);
    return true;
}

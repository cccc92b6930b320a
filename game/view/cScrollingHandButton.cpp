/*
 * Tells the house view the hand's rectangle on the screen before each draw of the button.
 */
#include "game/view/cScrollingHandButton.h"

#include "game/shell/GameShell.h"
#include "resfile/toolbox/MacRect.h"
#include "view/house/HouseViewer.h"

cScrollingHandButton::cScrollingHandButton() {
    // The pointer passes through the hand to the view under it, whose mouse handling moves the hand.
    SetFlag(kJXWinEnabled, false);
}

bool cScrollingHandButton::Paint() {
    // Taken while both are zero, so a later change of the button's size does not alter the
    // rectangle reported.
    if (mWidth == 0 && mHeight == 0) {
        mWidth = GetWidth();
        mHeight = GetHeight();
    }
    HouseViewer* viewer = mViewer;
    // A viewer set explicitly wins over the shell's; with neither, the button is still painted.
    if (viewer == nullptr && GameShell::GetInstance() != nullptr)
        viewer = GameShell::GetInstance()->GetHouseViewer();
    if (viewer != nullptr) {
        const JXRect& at = *GetGlobalRectPtr();
        viewer->SetOverlayRect(MacRect{static_cast<int16_t>(at.top), static_cast<int16_t>(at.left),
                                       static_cast<int16_t>(at.top + mHeight), static_cast<int16_t>(at.left + mWidth)});
    }
    return cJXWinPushBtn::Paint();
}

/*
 * Turns a press that mDown accepts into a drag: the window takes the capture, passes moves to
 * mMove, and on release gives the capture back before calling mUp. Presses that mDown refuses
 * start nothing.
 */
#include "editor/windows/SplitterBackdrop.h"

#include <utility>

#include "framework/gfx/cJXWinMgrW95.h"

SplitterBackdrop::SplitterBackdrop(Down down, Move move, Up up)
    : mDown(std::move(down)), mMove(std::move(move)), mUp(std::move(up)) {}

SplitterBackdrop::~SplitterBackdrop() {
    // Without this the window manager would go on holding the capture for a destroyed window.
    if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this)
        gWinMgr->ReleaseCaptureWindow(this);
}

bool SplitterBackdrop::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    if (!mDown || !mDown(x, y))
        return true;
    mDragging = true;
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    return true;
}

bool SplitterBackdrop::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    if (mDragging && mMove)
        mMove(x, y);
    return true;
}

bool SplitterBackdrop::OnMouseUpL(int32_t, int32_t, uint32_t) {
    if (!mDragging)
        return true;
    mDragging = false;
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    // The last thing: the owner may lay the dialog out anew.
    if (mUp)
        mUp();
    return true;
}

bool SplitterBackdrop::OnFocusGained(cIJXWin* previous) {
    cIJXWin* dialog = GetParent();
    if (gWinMgr == nullptr || dialog == nullptr)
        return true;
    // The previous window may already be gone, so it is checked to be live before the dialog is
    // asked about it; otherwise the dialog itself takes the focus.
    const bool keepsKeys = previous != nullptr && previous != this && gWinMgr->IsLiveWindow(previous) &&
                           (previous == dialog || dialog->IsAncestorOf(previous));
    gWinMgr->SetFocusWindow(keepsKeys ? previous : dialog);
    return true;
}

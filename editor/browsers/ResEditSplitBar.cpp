/*
 * Turns left-button events on the bar into splitter calls on the dialog: a press captures the
 * mouse and begins a drag, moves pass on positions, and the release ends it. Once the dialog is
 * forgotten, the handlers return true but move nothing.
 */
#include "editor/browsers/ResEditSplitBar.h"

#include "editor/browsers/ResEditDialog.h"
#include "framework/gfx/cJXWinMgrW95.h"

// The bar moves as it is dragged, so positions are taken in the dialog's coordinates.
bool ResEditSplitBar::OnMouseDownL(int32_t, int32_t y, uint32_t) {
    if (mDialog == nullptr || gWinMgr == nullptr)
        return true;
    gWinMgr->SetCaptureWindow(this);
    mDialog->BeginSplitterDrag(GetTop() + y);
    return true;
}

bool ResEditSplitBar::OnMouseMove(int32_t, int32_t y, uint32_t) {
    if (mDialog != nullptr && mDialog->IsDraggingSplitter())
        mDialog->DragSplitterTo(GetTop() + y);
    return true;
}

bool ResEditSplitBar::OnMouseUpL(int32_t, int32_t, uint32_t) {
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    if (mDialog != nullptr)
        mDialog->EndSplitterDrag();
    return true;
}

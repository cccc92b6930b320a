#include "game/debug/cDebugPanel.h"

#include "framework/core/cQLString.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "game/debug/DebugPanelSetUp.h"
#include "host/VirtualKeys.h"

namespace {

constexpr uint32_t kTextControl = 1;

}  // namespace

cDebugPanel::cDebugPanel() : cJXWinGenDlg(kFramePlain) {}

cDebugPanel::~cDebugPanel() = default;

bool cDebugPanel::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    DebugPanels::SetUp(*this, kRect);
    if (!cJXWinGenDlg::Create())
        return false;
    mText = GetWinCtrlMgr()->CreateText(kTextControl, cQLString(kText));
    if (mText != nullptr) {
        // Presses on the text reach the panel: a drag from it moves the panel, a click closes it.
        if (auto* text = dynamic_cast<cJXWinText*>(mText))
            text->SetFlag(kJXTextPassInput, true);
        mText->MoveTo(kTextX, kTextY);
        AddChild(mText);
    }
    return true;
}

bool cDebugPanel::Destroy() {
    if (IsCreated())
        DebugPanels::TearDown(*this);
    mText = nullptr;
    return cJXWinGenDlg::Destroy();
}

bool cDebugPanel::OnChar(uint32_t character) {
    // The Escape character has the key's code; other characters go on to the view, whose keys they are.
    if (character != VK_ESCAPE)
        return cJXWinGenDlg::OnChar(character);
    RequestClose();
    return true;
}

bool cDebugPanel::OnNotify(uintptr_t code, uintptr_t control) {
    if (code == kJXNotifyClicked && mText != nullptr && control == reinterpret_cast<uintptr_t>(mText))
        RequestClose();
    return false;
}

bool cDebugPanel::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    mPressOnText = DebugPanels::IsOnChild(mText, x, y);
    mPressPlace = JXPoint{GetLeft(), GetTop()};
    return cJXWinGenDlg::OnMouseDownL(x, y, flags);
}

bool cDebugPanel::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    const bool still = mPressPlace.x == GetLeft() && mPressPlace.y == GetTop();
    const bool click = mPressOnText && still && DebugPanels::IsOnChild(mText, x, y);
    mPressOnText = false;
    const bool handled = cJXWinGenDlg::OnMouseUpL(x, y, flags);
    // The framework's text sends no click of its own: a press and release on it is one.
    if (click)
        OnNotify(kJXNotifyClicked, reinterpret_cast<uintptr_t>(mText));
    return handled;
}

bool cDebugPanel::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    const JXRect before = *GetGlobalRectPtr();
    const bool handled = cJXWinGenDlg::OnMouseMove(x, y, flags);
    DebugPanels::RestoreIfMoved(before, *GetGlobalRectPtr());
    return handled;
}

bool cDebugPanel::EndModal(int32_t result) {
    return DebugPanels::PostEndModal(*this, result);
}

void cDebugPanel::RequestClose() {
    if (mClose)
        mClose();
    else
        EndModal(DebugPanels::kClosedResult);
}

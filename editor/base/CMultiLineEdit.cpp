#include "editor/base/CMultiLineEdit.h"

#include <algorithm>

#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/VirtualKeys.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

std::string TextOf(const cJXTextEditWindow& box) {
    const char* chars = box.GetTextChars();
    return chars != nullptr ? std::string(chars, box.GetTextLength()) : std::string();
}

}  // namespace

CMultiLineEdit::CMultiLineEdit() : cJXTextEditWindow(0) {}

void CMultiLineEdit::SetDialogText(const std::string& text) {
    mGiven = text;
    mEdited = false;
    SetText(text.data(), static_cast<uint32_t>(text.size()));
    SetCaretOffset(0);
    ScrollToTop();
    FollowLines();
}

std::string CMultiLineEdit::GetDialogText() const {
    return mEdited ? TextOf(*this) : mGiven;
}

void CMultiLineEdit::AttachScrollBar() {
    cIJXWin* parent = GetParent();
    if (mScrollBar != nullptr || parent == nullptr)
        return;
    mScrollBar = static_cast<cJXWinScrollbar*>(GetWinCtrlMgr()->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
    // The box hears the bar, though both stand in the dialog.
    mScrollBar->SetOwner(this);
    const int32_t right = GetRight();
    SetRectCoords(GetLeft(), GetTop(), right - kScrollBarWidth, GetBottom());
    mScrollBar->SetRect(JXRect{right - kScrollBarWidth, GetTop(), right, GetBottom()});
    parent->AddChild(mScrollBar);
    FollowLines();
}

void CMultiLineEdit::FollowLines() {
    if (mScrollBar == nullptr)
        return;
    const uint32_t lines = GetLineCount();
    const uint32_t visible = std::max(1u, GetVisibleLines());
    const auto most = static_cast<int32_t>(lines > visible ? lines - visible : 0);
    mScrollBar->SetMin(0);
    mScrollBar->SetMax(most);
    mScrollBar->SetSteps(static_cast<uint32_t>(std::max(1, most)), lines / visible + 1);
    mScrollBar->SetValue(std::min(static_cast<int32_t>(GetTopLine()), most));
}

void CMultiLineEdit::Tell(uint32_t code) {
    cIJXWin* owner = GetOwner();
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(
            JXMessage{kJXEventNotify, code, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
}

void CMultiLineEdit::PassToDialog(uint32_t key, uint32_t modifiers) {
    cIJXWin* parent = GetParent();
    if (parent != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(parent))
        parent->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
}

bool CMultiLineEdit::OnChar(uint32_t character) {
    const char c = static_cast<char>(character & 0xFF);
    if (c == kCarriageReturn) {
        const bool beginsLine = mReturnBeginsLine;
        mReturnBeginsLine = false;
        if (!beginsLine)
            return true;
    }
    const std::string before = TextOf(*this);
    const bool taken = cJXTextEditWindow::OnChar(c == kCarriageReturn ? kLineFeed : character);
    FollowLines();
    if (TextOf(*this) != before) {
        mEdited = true;
        Tell(kJXNotifyEdited);
    }
    return taken;
}

bool CMultiLineEdit::OnKeyDown(uint32_t key, uint32_t modifiers) {
    if (key == VK_RETURN) {
        mReturnBeginsLine = (modifiers & kJXModControl) != 0;
        if (!mReturnBeginsLine)
            PassToDialog(key, modifiers);
        return true;
    }
    if (key == VK_TAB || key == VK_ESCAPE) {
        PassToDialog(key, modifiers);
        return true;
    }
    const std::string before = TextOf(*this);
    const bool taken = cJXTextEditWindow::OnKeyDown(key, modifiers);
    FollowLines();
    if (TextOf(*this) != before) {
        mEdited = true;
        Tell(kJXNotifyEdited);
    }
    return taken;
}

bool CMultiLineEdit::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    const bool taken = cJXTextEditWindow::OnMouseDownL(x, y, flags);
    FollowLines();
    return taken;
}

bool CMultiLineEdit::OnFocusLost(cIJXWin* window) {
    cJXTextEditWindow::OnFocusLost(window);
    Tell(kJXNotifyFocusLost);
    return true;
}

bool CMultiLineEdit::OnNotify(uintptr_t code, uintptr_t control) {
    if (mScrollBar == nullptr || code != kJXNotifyValue ||
        control != reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(mScrollBar)))
        return cJXTextEditWindow::OnNotify(code, control);
    const auto wanted = static_cast<uint32_t>(std::max(0, mScrollBar->GetValue()));
    while (GetTopLine() > wanted)
        ScrollLineUp();
    while (GetTopLine() < wanted) {
        const uint32_t top = GetTopLine();
        ScrollLineDown();
        if (GetTopLine() == top)
            break;
    }
    return true;
}

/*
 * Adds a selection, a linked scroll bar and edit notices to the framework's text editor. The
 * selection is the span between mAnchor and the base's caret, so each path that moves the caret
 * must also decide what the anchor does. Key and character handlers copy the text first, let the
 * base act, then compare; a difference marks the box as edited and tells the owner. FollowLines
 * carries the lines' state to the scroll bar, and OnNotify carries the bar's value back to the
 * lines.
 */
#include "editor/base/CMultiLineEdit.h"

#include <algorithm>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/VirtualKeys.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
// The selection's highlight, a light blue under the black text.
constexpr uint8_t kHighlightRed = 166;
constexpr uint8_t kHighlightGreen = 202;
constexpr uint8_t kHighlightBlue = 240;
// The virtual key code of a letter is its capital's ASCII code, whether or not Shift is held.
constexpr uint32_t kKeyA = 'A';

bool IsCaretKey(uint32_t key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            return true;
        default:
            return false;
    }
}

// A copy, so it still holds the old text after the box has changed; a box without characters gives
// an empty string.
std::string TextOf(const cJXTextEditWindow& box) {
    const char* chars = box.GetTextChars();
    return chars != nullptr ? std::string(chars, box.GetTextLength()) : std::string();
}

}  // namespace

CMultiLineEdit::CMultiLineEdit() : cJXTextEditWindow(0) {}

void CMultiLineEdit::SetDialogText(const std::string& text) {
    // Kept apart from the box's own text, which may lack characters the box cannot hold.
    // GetDialogText returns this copy until mEdited is set.
    mGiven = text;
    mEdited = false;
    SetText(text.data(), static_cast<uint32_t>(text.size()));
    ScrollToTop();
    SelectAll();
}

void CMultiLineEdit::SelectAll() {
    // The caret at the start, so that the text shows from its first line and a caret key without Shift
    // moves from there.
    mAnchor = GetTextLength();
    SetCaretOffset(0);
    ScrollToTop();
    FollowLines();
    InvalidateWithAncestors();
}

bool CMultiLineEdit::DeleteSelection() {
    if (!HasSelection() || TestFlags(kJXEditReadOnly))
        return false;
    // Taken before the deletion, since both ends are computed from the caret and anchor. With the
    // anchor at 7 and the caret at 3, four characters go and both end at 3. The owner is not told
    // here; the callers find the change by comparing texts.
    const uint32_t start = SelectionStart();
    DeleteText(start, SelectionEnd() - start);
    SetCaretOffset(start);
    mAnchor = GetCaretOffset();
    return true;
}

bool CMultiLineEdit::Paint() {
    cJXTextEditWindow::Paint();
    // The selection is shown while the box has the keyboard: its characters drawn anew on a highlight.
    cIJXBuffer* buffer = GetDrawBuffer();
    cJXFont* font = GetFont();
    const bool focused = gWinMgr != nullptr && gWinMgr->GetFocusWindow() == this;
    if (!HasSelection() || !focused || buffer == nullptr || font == nullptr || TestFlags(kJXEditReadOnly))
        return true;
    const JXRect& d = GetDrawRect();
    const char* chars = GetTextChars();
    const std::vector<uint32_t>& starts = GetLineStarts();
    const uint32_t height = GetLineHeight();
    const uint32_t first = SelectionStart();
    const uint32_t last = SelectionEnd();
    // Walks the visible lines and cuts the selection to each. In "ab\ncd" with 1 to 4 selected,
    // the first line highlights "b" and the second "c".
    for (uint32_t line = GetTopLine(), drawn = 0; drawn < GetVisibleLines() && line < starts.size(); ++line, ++drawn) {
        const uint32_t lineStart = starts[line];
        uint32_t lineEnd = line + 1 < starts.size() ? starts[line + 1] : GetTextLength();
        // The line break has no width to highlight, so a line where only the break is selected
        // shows nothing.
        if (lineEnd > lineStart && chars[lineEnd - 1] == kLineFeed)
            --lineEnd;
        const uint32_t from = std::max(first, lineStart);
        const uint32_t to = std::min(last, lineEnd);
        if (from >= to)
            continue;
        const int32_t x =
            d.left + GetMargin() + font->MeasureText(chars + lineStart, static_cast<int32_t>(from - lineStart));
        const int32_t width = font->MeasureText(chars + from, static_cast<int32_t>(to - from));
        const int32_t top = d.top + static_cast<int32_t>(drawn * height);
        const JXRect band{x, top, std::min(x + width, d.right), top + static_cast<int32_t>(height)};
        // The band covers the characters the base has painted, so they are drawn again after it,
        // once the buffer is unlocked.
        if (buffer->LockColor(kJXLockFill)) {
            buffer->FillRect(buffer->MakeColor(kHighlightRed, kHighlightGreen, kHighlightBlue), band, &d);
            buffer->UnlockColor(kJXLockFill);
        }
        font->DrawText(buffer, x, top, chars + from, static_cast<int32_t>(to - from));
    }
    return true;
}

std::string CMultiLineEdit::GetDialogText() const {
    return mEdited ? TextOf(*this) : mGiven;
}

// Needs a parent, and works once: later calls return at the check, so the box is not narrowed
// again.
void CMultiLineEdit::AttachScrollBar() {
    cIJXWin* parent = GetParent();
    if (mScrollBar != nullptr || parent == nullptr)
        return;
    mScrollBar = static_cast<cJXWinScrollbar*>(GetWinCtrlMgr()->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
    // The box hears the bar, though both stand in the dialog.
    mScrollBar->SetOwner(this);
    // Read before the box shrinks, since the bar ends at the old right edge. A box from 10 to 210
    // becomes 10 to 194, with the bar from 194 to 210.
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
    // At least 1, since it divides below. With 30 lines and 10 visible the greatest value is 20
    // and the steps are 20 and 4; when all lines fit, the range is 0 to 0.
    const uint32_t visible = std::max(1u, GetVisibleLines());
    const auto most = static_cast<int32_t>(lines > visible ? lines - visible : 0);
    mScrollBar->SetMin(0);
    mScrollBar->SetMax(most);
    mScrollBar->SetSteps(static_cast<uint32_t>(std::max(1, most)), lines / visible + 1);
    mScrollBar->SetValue(std::min(static_cast<int32_t>(GetTopLine()), most));
}

void CMultiLineEdit::Tell(uint32_t code) {
    cIJXWin* owner = GetOwner();
    // The owner may have been destroyed before this box, so it is checked before use. The box is
    // sent as a cIJXWin pointer, the type a receiver must cast back to or compare with.
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(
            JXMessage{kJXEventNotify, code, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
}

// Goes to the parent, where Tell goes to the owner; the two need not be the same window.
void CMultiLineEdit::PassToDialog(uint32_t key, uint32_t modifiers) {
    cIJXWin* parent = GetParent();
    if (parent != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(parent))
        parent->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
}

bool CMultiLineEdit::OnChar(uint32_t character) {
    const char c = static_cast<char>(character & 0xFF);
    if (c == kCarriageReturn) {
        const bool beginsLine = mReturnBeginsLine;
        // Cleared as soon as it is read, so one Ctrl+Enter allows one carriage return. OnKeyDown
        // sets it, and so must see the key before the character arrives here.
        mReturnBeginsLine = false;
        if (!beginsLine)
            return true;
    }
    // Copied before the selection is deleted, so that replacing a selection gives one notice for
    // the deletion and the insertion together.
    const std::string before = TextOf(*this);
    // A character the box holds takes the selection's place.
    if (c == kCarriageReturn || c == kLineFeed || (static_cast<uint8_t>(c) >= 32 && static_cast<uint8_t>(c) < 128))
        DeleteSelection();
    // The box breaks lines at line feeds, so an allowed carriage return is passed on as one.
    const bool taken = cJXTextEditWindow::OnChar(c == kCarriageReturn ? kLineFeed : character);
    mAnchor = GetCaretOffset();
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
        // Enter is reported as handled in both cases; with Ctrl the line break itself comes later,
        // through OnChar.
        return true;
    }
    if (key == VK_TAB || key == VK_ESCAPE) {
        PassToDialog(key, modifiers);
        return true;
    }
    if (key == kKeyA && (modifiers & kJXModControl) != 0) {
        SelectAll();
        return true;
    }
    const std::string before = TextOf(*this);
    bool taken = true;
    // DeleteSelection does the work inside the test. When it returns false, with nothing selected
    // or a read-only box, the key falls through to the base class.
    if ((key == VK_BACK || key == VK_DELETE) && DeleteSelection()) {
        // The selection was what the key deletes.
    } else if (IsCaretKey(key)) {
        // With Shift the anchor stays where it is and the caret moves away from it; without, both move.
        taken = cJXTextEditWindow::OnKeyDown(key, modifiers);
        if ((modifiers & kJXModShift) == 0)
            mAnchor = GetCaretOffset();
        // Moving the caret can change the highlight while the text stays the same, so the box is
        // drawn again.
        InvalidateWithAncestors();
    } else {
        // A key that changes nothing (Shift or Ctrl pressed on their own) keeps the selection.
        const uint32_t caret = GetCaretOffset();
        taken = cJXTextEditWindow::OnKeyDown(key, modifiers);
        if (GetCaretOffset() != caret || TextOf(*this) != before)
            mAnchor = GetCaretOffset();
    }
    FollowLines();
    if (TextOf(*this) != before) {
        mEdited = true;
        Tell(kJXNotifyEdited);
    }
    return taken;
}

bool CMultiLineEdit::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    const bool taken = cJXTextEditWindow::OnMouseDownL(x, y, flags);
    // Read after the base has handled the click, so the anchor meets the caret where it now stands
    // and the old selection ends.
    mAnchor = GetCaretOffset();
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
    // A negative value is raised to 0 first, as it would turn into a huge line number when made
    // unsigned.
    const auto wanted = static_cast<uint32_t>(std::max(0, mScrollBar->GetValue()));
    while (GetTopLine() > wanted)
        ScrollLineUp();
    while (GetTopLine() < wanted) {
        const uint32_t top = GetTopLine();
        ScrollLineDown();
        // Stops when the last line is reached and the top no longer moves; otherwise a value
        // beyond the end would loop forever.
        if (GetTopLine() == top)
            break;
    }
    return true;
}

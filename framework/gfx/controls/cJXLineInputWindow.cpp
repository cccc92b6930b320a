/*
 * Keeps one line of text with a caret, an anchor and the index of the first character shown; the
 * selection lies between anchor and caret, and the two are equal when there is none. Key,
 * character and mouse handlers change these and invalidate the window, and Paint then scrolls the
 * caret into view and draws from the first shown character. Edits typed by the user are reported
 * to the owner, while text set by a caller is not. The font is either borrowed or owned, and a
 * flag beside the pointer decides whether it is handed back.
 */
#include "framework/gfx/controls/cJXLineInputWindow.h"

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/platform/CodePageTables.h"
#include "host/VirtualKeys.h"

namespace {

// A field measures 128 by 16 pixels until it is given another rectangle.
constexpr JXRect kNewField{50, 50, 178, 66};
constexpr JXRect kInsets{4, 2, 4, 2};
// Backspace at the left edge shows this many characters more.
constexpr uint32_t kScrollBack = 10;
// The selected characters' ground.
constexpr uint8_t kSelectionRed = 153;
constexpr uint8_t kSelectionGreen = 201;
constexpr uint8_t kSelectionBlue = 255;

}  // namespace

cJXLineInputWindow::cJXLineInputWindow(bool editable) : mEditable(editable) {
    SetRect(kNewField);
    // Paint fills the ground with this user value.
    SetUserValue(GetWinCtrlMgr()->GetColor(kLookColorBackground));
}

cJXLineInputWindow::~cJXLineInputWindow() {
    Destroy();
    // Destroy returns at once for a field that was not created, which may still own a font from
    // LoadFont.
    ReleaseOwnedFont();
}

bool cJXLineInputWindow::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXLineInputWindow) {
        *out = static_cast<cIJXLineInputWindow*>(this);
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXLineInputWindow::ReleaseOwnedFont() {
    GiveBackControlFont(&mFont, &mFontOwned);
}

void cJXLineInputWindow::SetFont(cJXFont* font) {
    // The old font goes back first, while the flag still describes it.
    ReleaseOwnedFont();
    mFont = font;
    mFontOwned = false;
}

void cJXLineInputWindow::LoadFont(int32_t face, int32_t size, uint32_t style) {
    ReleaseOwnedFont();
    mFont = TakeControlFont(face, size, style);
    mFontOwned = mFont != nullptr;
}

uint32_t cJXLineInputWindow::GetText(cQLString* text) {
    *text = mText;
    return static_cast<uint32_t>(mText.GetLength());
}

void cJXLineInputWindow::SetTextChars(const char* chars) {
    const cQLString text(chars != nullptr ? chars : "");
    SetText(&text);
}

void cJXLineInputWindow::SetText(const cQLString* text) {
    // A call that comes back in while the field is being invalidated is ignored, so the outer
    // call's text stands.
    if (mSettingText)
        return;
    mSettingText = true;
    mText = text != nullptr ? *text : cQLString();
    mCaret = 0;
    mAnchor = 0;
    mFirstShown = 0;
    InvalidateWithAncestors();
    mSettingText = false;
}

// Moving the anchor along drops the selection. Nothing is repainted here; PlaceCaret does that for
// the input handlers.
void cJXLineInputWindow::SetCaret(uint32_t caret) {
    mCaret = std::min<uint32_t>(caret, static_cast<uint32_t>(mText.GetLength()));
    mAnchor = mCaret;
}

void cJXLineInputWindow::PlaceCaret(uint32_t caret) {
    // Compared before SetCaret overwrites both the caret and the anchor.
    if (caret != mCaret || HasSelection())
        InvalidateWithAncestors();
    SetCaret(caret);
}

void cJXLineInputWindow::SelectAll() {
    mAnchor = 0;
    mCaret = static_cast<uint32_t>(mText.GetLength());
    InvalidateWithAncestors();
}

bool cJXLineInputWindow::DeleteSelection() {
    if (!HasSelection())
        return false;
    // Both ends are read before the caret and anchor move, since the selection is derived from
    // them.
    const uint32_t start = SelectionStart();
    mText.erase(start, SelectionEnd() - start);
    mCaret = mAnchor = start;
    // With characters 5 to 12 selected and 8 the first shown, the view now starts at 5, so it does
    // not begin past the end of the shortened text.
    if (mFirstShown > start)
        mFirstShown = start;
    InvalidateWithAncestors();
    return true;
}

bool cJXLineInputWindow::Activate(int32_t) {
    if (!mEditable)
        return false;
    mActive = true;
    InvalidateWithAncestors();
    return true;
}

bool cJXLineInputWindow::Deactivate() {
    mActive = false;
    InvalidateWithAncestors();
    return true;
}

bool cJXLineInputWindow::Create() {
    if (IsCreated())
        return true;
    mFirstShown = 0;
    mInsets = kInsets;
    // A font given before creation is kept; otherwise the field takes the default one and owns it,
    // so Destroy hands it back.
    if (mFont == nullptr) {
        mFont = TakeControlFont(kJXControlFontFace, kJXControlFontSize, 0);
        mFontOwned = mFont != nullptr;
    }
    if (mEditable)
        SetCursor(kCursorIBeam, false);
    return cJXWin::Create();
}

bool cJXLineInputWindow::Destroy() {
    if (!IsCreated())
        return true;
    ReleaseOwnedFont();
    return cJXWin::Destroy();
}

// An empty or reversed range measures 0, which also keeps the unsigned subtraction from wrapping.
int32_t cJXLineInputWindow::Measure(uint32_t from, uint32_t to) const {
    if (mFont == nullptr || to <= from)
        return 0;
    return mFont->MeasureText(mText.GetData() + from, static_cast<int32_t>(to - from));
}

// Moves the view as little as needed. A caret at or left of the view's start becomes the start;
// otherwise the start advances one character at a time until the text up to the caret fits. A
// field 128 wide with insets of 4 on each side has room for 120 pixels.
void cJXLineInputWindow::ScrollToCaret() {
    if (mFirstShown >= mCaret) {
        mFirstShown = mCaret;
        return;
    }
    const int32_t room = GetWidth() - mInsets.left - mInsets.right;
    while (mFirstShown < mCaret && Measure(mFirstShown, mCaret) > room)
        ++mFirstShown;
}

bool cJXLineInputWindow::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(GetUserValue(), d, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    if (buffer->LockColor(kJXLockLine)) {
        buffer->FrameRect(d, mFrameColor, 1);
        buffer->UnlockColor(kJXLockLine);
    }
    // The selection, text and caret are placed from mFirstShown, so it is settled before them.
    // Afterwards it is not beyond the caret, which keeps the count of remaining characters from
    // going negative.
    ScrollToCaret();
    if (mFont == nullptr)
        return true;
    const char* shown = mText.GetData() + mFirstShown;
    const auto rest = static_cast<int32_t>(mText.GetLength() - mFirstShown);
    // The 8 is the left and right inset together.
    const int32_t fits = std::max(0, mFont->CharIndexAtX(shown, rest, GetWidth() - 8));
    const int32_t x = d.left + kInsets.left;
    const int32_t y = d.top + kInsets.top;
    const bool focused = gWinMgr != nullptr && gWinMgr->GetFocusWindow() == this;
    if (mEditable && focused && HasSelection() && buffer->LockColor(kJXLockFill)) {
        // The selection's ground under its characters, within the frame.
        const uint32_t from = std::max(SelectionStart(), mFirstShown);
        const int32_t left = x + Measure(mFirstShown, from);
        // The pixel at the right edge is left to the frame. A selection that ends before the view
        // measures 0 on both sides, so left equals right and nothing is filled.
        const int32_t right = std::min(d.right - 1, x + Measure(mFirstShown, SelectionEnd()));
        if (left < right)
            buffer->FillRectCoords(buffer->MakeColor(kSelectionRed, kSelectionGreen, kSelectionBlue), left, y, right,
                                   std::min(y + mFont->GetLineHeight(), d.bottom - 1), nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    // Drawn after the selection's ground, which would otherwise cover the characters.
    mFont->DrawText(buffer, x, y, shown, fits);
    if (mEditable && focused) {
        // The caret is a line in the text's colour on the boundary after the characters before it. The
        // "|" glyph centred a pixel left of the boundary, as a font of narrow glyphs without side
        // bearings drew it, lands on the last character typed in the outline fonts.
        const int32_t caretX = x + Measure(mFirstShown, mCaret);
        if (caretX < d.right - 1 && buffer->LockColor(kJXLockFill)) {
            buffer->FillRectCoords(mFont->GetColor(), caretX, y, caretX + 1,
                                   std::min(y + mFont->GetLineHeight(), d.bottom - 1), nullptr);
            buffer->UnlockColor(kJXLockFill);
        }
    }
    return true;
}

bool cJXLineInputWindow::OnChar(uint32_t character) {
    // The game's text is Windows-1252: every character it prints is taken, from 0x80 up too; control
    // characters and the code page's unused bytes are not.
    const auto c = static_cast<uint8_t>(character & 0xFF);
    if (!mEditable || !IsPrintableGameChar(c))
        return false;
    // A character typed over a selection takes its place.
    DeleteSelection();
    // DeleteSelection has moved the caret to the selection's start, so the character lands where
    // the selected text was.
    mText.insert(mText.begin() + mCaret, static_cast<char>(c));
    ++mCaret;
    mAnchor = mCaret;
    InvalidateWithAncestors();
    // Sent last, so an owner that reads the text from inside the notification finds the edit
    // complete.
    TellOwner(kJXNotifyEdited);
    return true;
}

// Calls the owner's message target directly, after checking that the owner is still a live window.
// The control is cast to cIJXWin before it becomes a number, because the receiver has to turn it
// back through that same type and another base may have a different address.
void cJXLineInputWindow::TellOwner(uint32_t code) {
    cIJXWin* owner = GetOwner();
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(
            JXMessage{kJXEventNotify, code, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
}

bool cJXLineInputWindow::OnFocusLost(cIJXWin* window) {
    cJXWin::OnFocusLost(window);
    TellOwner(kJXNotifyFocusLost);
    return true;
}

bool cJXLineInputWindow::OnKeyDown(uint32_t key, uint32_t modifiers) {
    if (!mEditable)
        return false;
    // Taken before any edit; the cases below compare the caret with this length.
    const auto length = static_cast<uint32_t>(mText.GetLength());
    if (key == 'A' && (modifiers & kJXModControl) != 0) {
        SelectAll();
        return true;
    }
    // Backspace and Delete take a selection away whole.
    if ((key == VK_BACK || key == VK_DELETE) && DeleteSelection()) {
        TellOwner(kJXNotifyEdited);
        return true;
    }
    bool handled = false;
    switch (key) {
        case VK_BACK:
            if (mCaret > 0 && mCaret <= length) {
                mText.erase(mCaret - 1, 1);
                // The character being erased is the first one shown, so the view moves back to
                // keep text visible before the caret: with 15 first shown and the caret at 16, the
                // view starts at 5 and the caret stands at 15. From 10 or less it goes to 0, which
                // avoids unsigned wrap.
                if (mCaret == mFirstShown + 1 && mFirstShown > 0)
                    mFirstShown = mFirstShown < kScrollBack + 1 ? 0 : mFirstShown - kScrollBack;
                mAnchor = --mCaret;
                handled = true;
                TellOwner(kJXNotifyEdited);
            }
            break;
        case VK_RETURN: {
            // Unlike the messages of TellOwner, this one carries no control. Enter counts as
            // handled even without a live owner.
            cIJXWin* owner = GetOwner();
            if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
                owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, kJXNotifyEnter, 0, 0});
            handled = true;
            break;
        }
        // The caret keys end a selection; Left and Right leave the caret at its start and its end.
        case VK_END:
            // Worked out before PlaceCaret changes the state; End with the caret already at the
            // end and no selection reports the key as unhandled.
            handled = mCaret != length || HasSelection();
            PlaceCaret(length);
            break;
        case VK_HOME:
            handled = mCaret != 0 || HasSelection();
            PlaceCaret(0);
            break;
        case VK_LEFT:
            PlaceCaret(HasSelection() ? SelectionStart() : mCaret > 0 ? mCaret - 1 : 0);
            handled = true;
            break;
        case VK_RIGHT:
            // One past the end is allowed here because SetCaret clamps it.
            PlaceCaret(HasSelection() ? SelectionEnd() : mCaret + 1);
            handled = true;
            break;
        case VK_DELETE:
            if (mCaret < length) {
                mText.erase(mCaret, 1);
                handled = true;
                TellOwner(kJXNotifyEdited);
            }
            break;
        default: {
            // Other keys, including letters whose text arrives through OnChar, are passed to the
            // parent, and the answer is false whatever the parent does.
            cIJXWin* parent = GetParent();
            if (parent != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(parent))
                parent->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
            return false;
        }
    }
    if (handled)
        InvalidateWithAncestors();
    return handled;
}

bool cJXLineInputWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    if (!mEditable)
        return false;
    // Without the mouse capture the press changes nothing, yet it is still reported as handled.
    if (gWinMgr != nullptr && (gWinMgr->GetCaptureWindow() == this || gWinMgr->SetCaptureWindow(this))) {
        // A double click selects the whole text, as Ctrl+A does; a single click places the caret.
        if (mClicks.Press(0, x, y)) {
            SelectAll();
            return true;
        }
        const auto length = static_cast<uint32_t>(mText.GetLength());
        uint32_t index = mFirstShown;
        // Stops behind the character under the mouse: with glyphs 8 wide and x at 20, the offset
        // is 16, widths 0, 8 and 16 pass and 24 stops, so the caret goes after the third character
        // shown. A press inside the left inset gives the first shown position, one beyond the text
        // its end.
        while (index < length && Measure(mFirstShown, index) <= x - mInsets.left)
            ++index;
        PlaceCaret(index);
        InvalidateWithAncestors();
    }
    return true;
}

bool cJXLineInputWindow::OnMouseUpL(int32_t, int32_t, uint32_t) {
    // The capture is given up only when this field holds it, so another window's capture is left
    // alone.
    if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this)
        gWinMgr->ReleaseCaptureWindow(this);
    return mEditable;
}

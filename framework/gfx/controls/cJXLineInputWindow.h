// The one-line text field: a framed box showing one line of text, scrolled sideways so that its caret
// stays in view, edited by typed characters and a few editing keys; Enter tells the owner (notification
// 9). Keys it does not use go on to the parent. A field that is not editable ignores input. Ctrl+A or a
// double click selects the whole text, shown highlighted while the field has the keys; a character
// typed, Backspace or Delete replaces the selection, and a caret move or a click ends it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/JXDoubleClick.h"
#include "framework/gfx/controls/cIJXLineInputWindow.h"

class cJXLineInputWindow : public cJXWin, public cIJXLineInputWindow {
public:
    explicit cJXLineInputWindow(bool editable);
    ~cJXLineInputWindow() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    void SetFont(cJXFont* font) override;
    void LoadFont(int32_t face, int32_t size, uint32_t style) override;
    void SetFrameColor(uint32_t color) override { mFrameColor = color; }
    uint32_t GetText(cQLString* text) override;
    void SetTextChars(const char* chars) override;
    void SetText(const cQLString* text) override;
    void SetCaret(uint32_t caret) override;
    // The whole text selected, the caret at its end.
    void SelectAll();
    // The selection's first character and the one past its last; equal when nothing is selected.
    uint32_t SelectionStart() const { return std::min(mAnchor, mCaret); }
    uint32_t SelectionEnd() const { return std::max(mAnchor, mCaret); }
    bool HasSelection() const { return mAnchor != mCaret; }

    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    bool OnChar(uint32_t character) override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    // Tells the owner (kJXNotifyFocusLost).
    bool OnFocusLost(cIJXWin* window) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;

    bool Activate(int32_t);
    bool Deactivate();

    const cQLString& GetTextRef() const { return mText; }
    uint32_t GetCaret() const { return mCaret; }
    uint32_t GetFirstShown() const { return mFirstShown; }
    bool IsEditable() const { return mEditable; }
    bool IsActive() const { return mActive; }
    cJXFont* GetFont() const { return mFont; }
    // Scrolls so that the caret is in view, as painting does.
    void ScrollToCaret();

private:
    void ReleaseOwnedFont();
    // Sends the owner {notify, code, this} at once.
    void TellOwner(uint32_t code);
    int32_t Measure(uint32_t from, uint32_t to) const;
    // Removes the selected characters, the caret where they began; false when nothing was selected.
    bool DeleteSelection();
    // Moves the caret, ending any selection.
    void PlaceCaret(uint32_t caret);

    uint32_t mCaret = 0;
    // The other end of the selection from the caret.
    uint32_t mAnchor = 0;
    JXDoubleClick mClicks;
    uint32_t mFrameColor = 0;
    uint32_t mFirstShown = 0;
    cQLString mText;
    bool mSettingText = false;
    bool mActive = false;
    bool mFontOwned = false;
    cJXFont* mFont = nullptr;
    JXRect mInsets{0, 0, 0, 0};
    bool mEditable;
};

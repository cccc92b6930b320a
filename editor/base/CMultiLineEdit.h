// A dialog's text box of many lines: the framework's text editor with a scroll bar beside it that
// follows its lines and scrolls them. It tells the dialog of the user's edits and of the focus leaving
// it, as a line input does. Enter presses the dialog's default button and Ctrl+Enter begins a new line
// (a typed line feed does too); Tab and Escape go to the dialog. A text the program sets stands selected
// whole, so that typing replaces it; Ctrl+A selects it all again, and Shift with the arrows, Home, End
// and the page keys selects from where the caret stood; typing, Backspace and Delete take the selection
// away first. The editor holds only the characters
// 32 to 127 and line breaks: a text the program set reads back as it was given until the user changes
// it, so showing a text never loses what the box cannot hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/gfx/controls/cJXTextEditWindow.h"

class cJXWinScrollbar;

class CMultiLineEdit : public cJXTextEditWindow {
public:
    static constexpr int32_t kScrollBarWidth = 16;

    CMultiLineEdit();

    // The program's text, shown from its first line.
    void SetDialogText(const std::string& text);
    std::string GetDialogText() const;
    bool IsEditedByUser() const { return mEdited; }

    // Once the box stands in its dialog at its place: the scroll bar takes the right of that place.
    void AttachScrollBar();
    cJXWinScrollbar* GetScrollBar() const { return mScrollBar; }

    // The whole text selected, the caret at its start.
    void SelectAll();
    uint32_t SelectionStart() const { return std::min(mAnchor, GetCaretOffset()); }
    uint32_t SelectionEnd() const { return std::max(mAnchor, GetCaretOffset()); }
    bool HasSelection() const { return mAnchor != GetCaretOffset(); }

    bool Paint() override;
    bool OnChar(uint32_t character) override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnFocusLost(cIJXWin* window) override;
    // The scroll bar moved: the lines follow.
    bool OnNotify(uintptr_t code, uintptr_t control) override;

private:
    // The scroll bar's range and place from the lines, after any change of text, caret or top line.
    void FollowLines();
    void Tell(uint32_t code);
    // Hands a key to the dialog.
    void PassToDialog(uint32_t key, uint32_t modifiers);
    // Deletes the selected characters; false when nothing is selected.
    bool DeleteSelection();

    cJXWinScrollbar* mScrollBar = nullptr;
    std::string mGiven;
    bool mEdited = false;
    // The next carriage return typed begins a line (Ctrl+Enter); a plain Enter's goes nowhere.
    bool mReturnBeginsLine = false;
    // The selection's other end (the caret is the one that moves); at the caret when nothing is selected.
    uint32_t mAnchor = 0;
};

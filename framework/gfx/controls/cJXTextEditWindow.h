// The multi-line text editor: a text broken into display lines at word boundaries to fit its width (or
// only after newlines), drawn with one bitmap font, with a blinking caret and a focus frame while it has
// the keyboard focus, edited by typed characters and editing keys. It has no selection and no scroll
// bar of its own (callers scroll it), and tells nobody: its owner reads the text when it needs it.
// The text holds only the bytes 32 to 127 and newlines.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLStopwatch.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cJXWin.h"

class cJXFont;

// Editor flags.
constexpr int32_t kJXEditReadOnly = 1;   // no typing, deleting or clicking, no caret; implies 8
constexpr int32_t kJXEditNoWrap = 2;     // lines break only after newlines
constexpr int32_t kJXEditOverwrite = 4;  // toggled by Insert; changes nothing else
constexpr int32_t kJXEditNoFocusFrame = 8;
constexpr int32_t kJXEditWrap = 16;  // kept set whenever bit 2 is clear

class cJXTextEditWindow : public cJXWin {
public:
    static constexpr uint32_t kNoLimit = 0xFFFFFFFFu;
    static constexpr uint32_t kBlinkMs = 500;

    explicit cJXTextEditWindow(int32_t flags);
    cJXTextEditWindow(const JXRect& rect, int32_t flags);
    ~cJXTextEditWindow() override;

    bool Create() override;
    bool Destroy() override;
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Paint() override;
    void SetUserValue(uint32_t value) override;
    bool OnChar(uint32_t character) override;
    // Every key is taken, also those that do nothing.
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;

    void Init(int32_t flags);
    void SetCaretColor(uint32_t color) { mCaretColor = color; }
    // A font the editor borrows.
    void SetFont(cJXFont* font);
    // A font of the font system that the editor hands back itself.
    void LoadFont(int32_t face, int32_t size, uint32_t style);
    bool ScrollLineUp();
    bool ScrollLineDown();
    bool ScrollToTop();
    bool ScrollToBottom();
    bool ScrollPageUp();
    bool ScrollPageDown();
    uint32_t GetMaxLength() const { return mMaxLength; }
    // The text already held is not cut.
    void SetMaxLength(uint32_t length) { mMaxLength = length; }
    uint32_t GetTopLine() const { return mTopLine; }
    uint32_t GetLineCount() const { return static_cast<uint32_t>(mLineStarts.size()); }
    uint32_t GetLineHeight() const { return mLineHeight; }
    void SetFocusFrame(bool on, uint32_t color);
    int32_t GetMargin() const { return mMargin; }
    void SetMargin(int32_t margin);
    bool FitHeightToLines();
    // Copies up to *count characters (no terminator); *count becomes the number copied.
    uint32_t GetText(char* buffer, uint32_t* count);
    void GetTextString(cQLString* text) { *text = mText; }
    // Null for an empty text.
    const char* GetTextChars() const { return mText.empty() ? nullptr : mText.GetData(); }
    uint32_t GetTextLength() const { return static_cast<uint32_t>(mText.GetLength()); }
    // The caller's characters are filtered in a copy; false when nothing is left.
    bool SetText(const char* chars, uint32_t length);
    bool InsertCharAt(char c, uint32_t line, uint32_t column);
    bool InsertChar(char c, uint32_t offset);
    bool InsertTextAt(const char* chars, uint32_t length, uint32_t line, uint32_t column);
    // The caller's characters are filtered in a copy; false when nothing is left or there is no room.
    bool InsertText(const char* chars, uint32_t length, uint32_t offset);
    bool DeleteCharAt(uint32_t line, uint32_t column, bool moveBack);
    // False for an empty text.
    bool DeleteChar(uint32_t offset, bool moveBack);
    bool DeleteBetween(uint32_t line1, uint32_t column1, uint32_t line2, uint32_t column2);
    bool DeleteTextAt(uint32_t line, uint32_t column, uint32_t count);
    bool DeleteText(uint32_t offset, uint32_t count);
    bool SetCaretOffset(uint32_t offset);
    bool SetCaretLineColumn(uint32_t line, uint32_t column);
    void MoveCaret(int32_t delta);
    void AddFlags(int32_t bits);
    void ClearFlags(int32_t bits);
    bool TestFlags(int32_t bits) const { return (mFlags & bits) != 0; }
    void SetFlags(int32_t bits);
    int32_t GetFlags() const { return mFlags; }
    bool RefreshCaret(int32_t);
    bool RefreshCaret2(int32_t);
    void Relayout();
    // Turns the caret on and off every 500 ms, from the editor's paints: the caret is read and written on
    // the main thread only.
    void BlinkCaret();

    uint32_t GetCaretOffset() const { return mCaretOffset; }
    uint32_t GetCaretLine() const { return mCaretLine; }
    uint32_t GetCaretColumn() const { return mCaretColumn; }
    uint32_t GetVisibleLines() const { return mVisibleLines; }
    const std::vector<uint32_t>& GetLineStarts() const { return mLineStarts; }
    bool IsCaretShown() const { return mCaretShown; }
    cJXFont* GetFont() const { return mFont; }
    // The offset of (line, column); 0 for an empty text.
    uint32_t OffsetOf(uint32_t line, uint32_t column) const;

private:
    uint32_t LineLength(uint32_t line) const;
    void DeriveFlags();
    // Line starts again from line `line` on (a negative line: from the start).
    void LayoutFrom(int64_t line);
    uint32_t LineOf(uint32_t offset) const;
    void PlaceCaretAt(uint32_t offset);
    // A caret left just after a newline at a column above 0 steps back before it.
    void StepBeforeNewline();
    void ScrollCaretIntoView();
    // The caret to `line` at the pixel x it stands at now.
    void MoveCaretToLine(uint32_t line);
    int32_t Measure(uint32_t offset, uint32_t count) const;
    static std::string Filtered(const char* chars, uint32_t length);
    void ReleaseOwnedFont();
    bool ReadOnly() const { return TestFlags(kJXEditReadOnly); }

    cQLString mText;
    std::vector<uint32_t> mLineStarts;
    uint32_t mCaretLine = 0;
    uint32_t mCaretColumn = 0;
    uint32_t mCaretOffset = 0;
    int32_t mFlags = 0;
    int32_t mMargin = 5;
    int32_t mWrapWidth = 0;
    uint32_t mVisibleLines = 0;
    uint32_t mTopLine = 0;
    cJXFont* mFont = nullptr;
    uint32_t mLineHeight = 0;
    uint32_t mMaxLength = kNoLimit;
    uint32_t mCaretColor = 0;
    uint32_t mFocusFrameColor = 0;
    bool mFontOwned = false;
    cQLStopwatch mBlink{kStopwatchMilliseconds};
    bool mCaretShown = true;
};

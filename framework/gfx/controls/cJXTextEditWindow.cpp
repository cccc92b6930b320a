/*
 * Edits one flat string with a sorted list of the offsets where its lines start. An edit filters
 * the characters, changes the string, rebuilds the line starts from just before the change, places
 * the caret, scrolls it into view and asks for a repaint, in that order. The caret is kept as an
 * offset and as a line and column, which must agree; PlaceCaretAt derives the pair from the offset
 * and needs current line starts. Changes of font, margin or size go through Relayout, and Paint
 * draws the lines from mTopLine on.
 */
#include "framework/gfx/controls/cJXTextEditWindow.h"

#include <algorithm>
#include <cstring>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLCursor.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/platform/CodePageTables.h"
#include "host/VirtualKeys.h"

namespace {

constexpr int32_t kDefaultMargin = 5;
constexpr uint32_t kLineHeightWithoutFont = 16;
constexpr int32_t kFontSize = 16;
constexpr size_t kReservedLines = 256;
// Carets of tall fonts are drawn two pixels wide.
constexpr uint32_t kThickCaretHeight = 24;

// Line feeds and the characters Windows-1252 prints, the game's text, from 0x80 up too.
bool Storable(char c) {
    // The cast keeps characters from 0x80 up from arriving as negative numbers.
    return c == '\n' || IsPrintableGameChar(static_cast<uint8_t>(c));
}

}  // namespace

cJXTextEditWindow::cJXTextEditWindow(int32_t flags) {
    Init(flags);
}

cJXTextEditWindow::cJXTextEditWindow(const JXRect& rect, int32_t flags) {
    // The margin and the flags must be set before the rectangle, since the layout reads them.
    Init(flags);
    SetRect(rect);
}

cJXTextEditWindow::~cJXTextEditWindow() {
    Destroy();
    // Destroy returns early if the window was not created, but LoadFont may already have taken a
    // font by then.
    ReleaseOwnedFont();
}

void cJXTextEditWindow::Init(int32_t flags) {
    mMargin = kDefaultMargin;
    mMaxLength = kNoLimit;
    mCaretColor = 0;
    mFocusFrameColor = MakeColor(0, 0, 0);
    mCaretShown = true;
    // The user value is the background colour Paint fills with. The base version is called because
    // the override here would also ask for a repaint.
    cJXWin::SetUserValue(MakeColor(128, 192, 192));
    SetFlags(flags);
}

void cJXTextEditWindow::ReleaseOwnedFont() {
    GiveBackControlFont(&mFont, &mFontOwned);
}

// ---- flags

void cJXTextEditWindow::DeriveFlags() {
    // Two bits follow from others: read-only switches the focus frame off, and the wrap bit is the
    // opposite of the no-wrap bit, whatever the caller passed for it. Clearing read-only later
    // does not bring the frame back by itself.
    if ((mFlags & kJXEditReadOnly) != 0)
        mFlags |= kJXEditNoFocusFrame;
    if ((mFlags & kJXEditNoWrap) == 0)
        mFlags |= kJXEditWrap;
    else
        mFlags &= ~kJXEditWrap;
}

void cJXTextEditWindow::SetFlags(int32_t bits) {
    mFlags = bits;
    DeriveFlags();
}

void cJXTextEditWindow::AddFlags(int32_t bits) {
    mFlags |= bits;
    DeriveFlags();
}

void cJXTextEditWindow::ClearFlags(int32_t bits) {
    mFlags &= ~bits;
    DeriveFlags();
}

void cJXTextEditWindow::SetFocusFrame(bool on, uint32_t color) {
    // The colour is kept even when the frame is switched off. Without wrapping the frame stays
    // off, whatever is asked.
    mFocusFrameColor = color;
    if (on && (mFlags & kJXEditNoWrap) == 0)
        mFlags &= ~kJXEditNoFocusFrame;
    else
        mFlags |= kJXEditNoFocusFrame;
}

bool cJXTextEditWindow::RefreshCaret(int32_t) {
    if (!ReadOnly())
        InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::RefreshCaret2(int32_t value) {
    return RefreshCaret(value);
}

// ---- fonts and geometry

void cJXTextEditWindow::SetFont(cJXFont* font) {
    // Only a font the editor took itself goes back: one it was lent stays its lender's.
    ReleaseOwnedFont();
    mFont = font;
    Relayout();
    InvalidateWithAncestors();
}

void cJXTextEditWindow::LoadFont(int32_t face, int32_t size, uint32_t style) {
    cJXFont* font = TakeControlFont(face, size, style);
    if (font == nullptr)
        return;
    SetFont(font);
    // Marked only after SetFont, which gives back the previous font by this same mark; set
    // earlier, it would apply to a font that may have been lent. When no font could be taken, the
    // current one stays.
    mFontOwned = true;
}

void cJXTextEditWindow::SetMargin(int32_t margin) {
    if (margin == mMargin)
        return;
    mMargin = margin;
    // The margin is taken off once, for the left side: a width of 200 with a margin of 5 wraps at
    // 195.
    mWrapWidth = GetWidth() - mMargin;
    Relayout();
    InvalidateWithAncestors();
}

bool cJXTextEditWindow::FitHeightToLines() {
    // Rounds down to whole lines: a height of 100 with lines of 16 becomes 96, which still shows
    // six.
    if (mLineHeight > 0 && GetHeight() % static_cast<int32_t>(mLineHeight) != 0)
        SetHeight(static_cast<int32_t>(mLineHeight) * (GetHeight() / static_cast<int32_t>(mLineHeight)));
    mWrapWidth = GetWidth() - mMargin;
    InvalidateWithAncestors();
    return true;
}

void cJXTextEditWindow::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    cJXWin::SetRectCoords(left, top, right, bottom);
    mWrapWidth = GetWidth() - mMargin;
    // A new width moves the line breaks and a new height changes how many lines show, so
    // everything is laid out again.
    Relayout();
    InvalidateWithAncestors();
}

void cJXTextEditWindow::SetUserValue(uint32_t value) {
    cJXWin::SetUserValue(value);
    InvalidateWithAncestors();
}

int32_t cJXTextEditWindow::Measure(uint32_t offset, uint32_t count) const {
    if (mFont == nullptr || count == 0)
        return 0;
    return mFont->MeasureText(mText.GetData() + offset, static_cast<int32_t>(count));
}

// ---- layout

uint32_t cJXTextEditWindow::LineLength(uint32_t line) const {
    if (line >= mLineStarts.size())
        return 0;
    // The length includes the line's newline: \"ab\\ncd\" has the starts 0 and 3 and the lengths 3
    // and 2. Code that wants the visible end has to step back over it.
    const uint32_t end = line + 1 < mLineStarts.size() ? mLineStarts[line + 1] : GetTextLength();
    return end - mLineStarts[line];
}

// The column is added unchecked, so the result can lie past the line or the text, and the editing
// methods limit it. A line that does not exist gives 0.
uint32_t cJXTextEditWindow::OffsetOf(uint32_t line, uint32_t column) const {
    if (mText.empty() || line >= mLineStarts.size())
        return 0;
    return mLineStarts[line] + column;
}

uint32_t cJXTextEditWindow::LineOf(uint32_t offset) const {
    if (mLineStarts.empty())
        return 0;
    const auto it = std::upper_bound(mLineStarts.begin(), mLineStarts.end(), offset);
    return static_cast<uint32_t>(std::max<ptrdiff_t>(0, (it - mLineStarts.begin()) - 1));
}

// Call it after LayoutFrom: with old line starts the line and column would not match the text.
void cJXTextEditWindow::PlaceCaretAt(uint32_t offset) {
    mCaretOffset = std::min(offset, GetTextLength());
    mCaretLine = LineOf(mCaretOffset);
    mCaretColumn = mLineStarts.empty() ? 0 : mCaretOffset - mLineStarts[mCaretLine];
}

void cJXTextEditWindow::LayoutFrom(int64_t line) {
    const auto length = GetTextLength();
    if (length == 0) {
        mLineStarts.clear();
        mCaretOffset = mCaretLine = mCaretColumn = 0;
        return;
    }
    if (mLineStarts.empty() || line <= 0) {
        mLineStarts.assign(1, 0);
    } else {
        const auto keep = std::min<size_t>(static_cast<size_t>(line) + 1, mLineStarts.size());
        mLineStarts.resize(keep);
    }
    uint32_t pos = mLineStarts.back();
    const char* text = mText.GetData();
    for (;;) {
        int32_t taken = 0;
        if (mFont != nullptr && (mFlags & kJXEditNoWrap) == 0) {
            taken = mFont->FitChars(text + pos, static_cast<int32_t>(length - pos), mWrapWidth);
        } else {
            const char* newline = static_cast<const char*>(memchr(text + pos, '\n', length - pos));
            taken = newline != nullptr ? static_cast<int32_t>(newline - (text + pos)) + 1
                                       : static_cast<int32_t>(length - pos);
        }
        // At least one character is taken even when the width is too small for any; otherwise the
        // loop would never end.
        pos += static_cast<uint32_t>(std::max(1, taken));
        if (pos >= length) {
            // A text that ends in a newline gets an empty last line for the caret to stand on:
            // \"ab\\n\" has the starts 0 and 3.
            if (text[length - 1] == '\n')
                mLineStarts.push_back(length);
            break;
        }
        mLineStarts.push_back(pos);
    }
}

void cJXTextEditWindow::Relayout() {
    mLineHeight = mFont != nullptr ? static_cast<uint32_t>(mFont->GetLineHeight()) : kLineHeightWithoutFont;
    // The height divides in several places, so a font that reports 0 counts as 1.
    if (mLineHeight == 0)
        mLineHeight = 1;
    mVisibleLines = static_cast<uint32_t>(std::max(0, GetHeight())) / mLineHeight;
    LayoutFrom(0);
    if (mText.empty()) {
        mCaretOffset = mCaretLine = mCaretColumn = 0;
    } else {
        PlaceCaretAt(std::min(mCaretOffset, GetTextLength() - 1));
    }
    // A text that now has fewer lines must not leave the view starting past its last one.
    mTopLine = mLineStarts.empty() ? 0 : std::min<uint32_t>(mTopLine, GetLineCount() - 1);
}

void cJXTextEditWindow::StepBeforeNewline() {
    // A line's full length is the same offset as the start of the next line, so a caret put there
    // moves back before the newline: in \"ab\\ncd\" from 3 to 2. The column test leaves a caret at
    // the start of a line where it is.
    if (mCaretColumn > 0 && mCaretOffset > 0 && mText[mCaretOffset - 1] == '\n') {
        --mCaretColumn;
        --mCaretOffset;
    }
}

void cJXTextEditWindow::ScrollCaretIntoView() {
    if (mCaretLine < mTopLine)
        mTopLine = mCaretLine;
    else if (mVisibleLines > 0 && mCaretLine >= mTopLine + mVisibleLines)
        mTopLine = mCaretLine - mVisibleLines + 1;
}

// ---- editing

std::string cJXTextEditWindow::Filtered(const char* chars, uint32_t length) {
    std::string kept;
    if (chars == nullptr)
        return kept;
    kept.reserve(length);
    for (uint32_t i = 0; i < length; ++i) {
        if (Storable(chars[i]))
            kept.push_back(chars[i]);
    }
    return kept;
}

bool cJXTextEditWindow::SetText(const char* chars, uint32_t length) {
    // The old text goes even when nothing storable comes in; false then means that the editor is
    // empty.
    mText.clear();
    std::string kept = Filtered(chars, length);
    if (kept.empty()) {
        LayoutFrom(0);
        mCaretOffset = mCaretLine = mCaretColumn = 0;
        return false;
    }
    // Cut after filtering, so dropped characters do not use up the limit.
    if (kept.size() > mMaxLength)
        kept.resize(mMaxLength);
    mText.assign(kept);
    LayoutFrom(0);
    PlaceCaretAt(GetTextLength());
    StepBeforeNewline();
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::InsertChar(char c, uint32_t offset) {
    if (!Storable(c) || GetTextLength() >= mMaxLength)
        return false;
    offset = std::min(offset, GetTextLength());
    mText.insert(mText.begin() + offset, c);
    // Looked up in the starts from before the insertion. That works because the starts up to the
    // offset have not moved.
    const uint32_t line = LineOf(offset);
    LayoutFrom(static_cast<int64_t>(line) - 1);
    // The caret moves on by one from where it stood, wherever the character went in, so a caret
    // behind the insertion stays beside the same character.
    PlaceCaretAt(mCaretOffset + 1);
    ScrollCaretIntoView();
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::InsertCharAt(char c, uint32_t line, uint32_t column) {
    return InsertChar(c, OffsetOf(line, column));
}

bool cJXTextEditWindow::InsertText(const char* chars, uint32_t length, uint32_t offset) {
    offset = std::min(offset, GetTextLength());
    std::string kept = Filtered(chars, length);
    // A limit lowered below the text's length leaves no room at all.
    const uint32_t room = mMaxLength > GetTextLength() ? mMaxLength - GetTextLength() : 0;
    // What does not fit is cut off and the rest still goes in: with a limit of 10 and 8 characters
    // present, a paste of 5 adds its first 2.
    if (kept.size() > room)
        kept.resize(room);
    if (kept.empty())
        return false;
    mText.insert(offset, kept);
    LayoutFrom(static_cast<int64_t>(LineOf(offset)) - 1);
    PlaceCaretAt(mCaretOffset + static_cast<uint32_t>(kept.size()));
    ScrollCaretIntoView();
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::InsertTextAt(const char* chars, uint32_t length, uint32_t line, uint32_t column) {
    return InsertText(chars, length, OffsetOf(line, column));
}

bool cJXTextEditWindow::DeleteChar(uint32_t offset, bool) {
    // Nothing to delete: an empty text has no last character to stand for the end.
    if (mText.empty())
        return false;
    // An offset at or past the end means the last character, so callers that want nothing deleted
    // there must check first.
    if (offset >= GetTextLength())
        offset = GetTextLength() - 1;
    mText.erase(offset, 1);
    mCaretOffset = offset;
    // Deleting the last remaining character empties the line starts here and sets the caret to 0,
    // which PlaceCaretAt then keeps.
    LayoutFrom(static_cast<int64_t>(LineOf(offset)) - 1);
    PlaceCaretAt(offset);
    ScrollCaretIntoView();
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::DeleteCharAt(uint32_t line, uint32_t column, bool moveBack) {
    return DeleteChar(OffsetOf(line, column), moveBack);
}

bool cJXTextEditWindow::DeleteText(uint32_t offset, uint32_t count) {
    const uint32_t length = GetTextLength();
    if (length == 0)
        return false;
    if (offset >= length)
        offset = length - 1;
    // A range that runs over the end is moved back, not shortened: in a text of 10, offset 8 with
    // count 5 deletes offsets 5 to 9. The sum is made in 64 bits so that a large count cannot
    // wrap, and a count above the whole length is refused.
    if (static_cast<uint64_t>(offset) + count > length) {
        if (count > length)
            return false;
        offset = length - count;
    }
    mText.erase(offset, count);
    LayoutFrom(static_cast<int64_t>(LineOf(offset)) - 1);
    PlaceCaretAt(offset);
    ScrollCaretIntoView();
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::DeleteTextAt(uint32_t line, uint32_t column, uint32_t count) {
    return DeleteText(OffsetOf(line, column), count);
}

bool cJXTextEditWindow::DeleteBetween(uint32_t line1, uint32_t column1, uint32_t line2, uint32_t column2) {
    const uint32_t first = OffsetOf(line1, column1);
    const uint32_t second = OffsetOf(line2, column2);
    return DeleteText(first, first > second ? first - second : second - first);
}

// The count goes in as the buffer's room and comes out as the number of characters copied. No
// terminating zero is written.
uint32_t cJXTextEditWindow::GetText(char* buffer, uint32_t* count) {
    *count = std::min(*count, GetTextLength());
    if (*count > 0)
        std::copy_n(mText.GetData(), *count, buffer);
    return *count;
}

// ---- caret

bool cJXTextEditWindow::SetCaretOffset(uint32_t offset) {
    PlaceCaretAt(offset == kNoLimit || offset > GetTextLength() ? GetTextLength() : offset);
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::SetCaretLineColumn(uint32_t line, uint32_t column) {
    if (mLineStarts.empty()) {
        mCaretLine = mCaretColumn = mCaretOffset = 0;
        return true;
    }
    line = std::min(line, GetLineCount() - 1);
    const uint32_t length = LineLength(line);
    // The length counts the newline, so the furthest column in \"ab\\n\" is 2, just before it.
    column = std::min(column, length > 0 ? length - 1 : 0);
    mCaretLine = line;
    mCaretColumn = column;
    mCaretOffset = mLineStarts[line] + column;
    return true;
}

void cJXTextEditWindow::MoveCaret(int32_t delta) {
    // A negative delta works by unsigned wrap: 5 plus -1 gives 4. At offset 0 it would wrap to a
    // huge number and land at the text's end, so OnKeyDown checks for 0 first.
    PlaceCaretAt(std::min(mCaretOffset + static_cast<uint32_t>(delta), GetTextLength()));
}

void cJXTextEditWindow::MoveCaretToLine(uint32_t line) {
    // Keeps the caret's horizontal place by pixels, not by column, and takes the first column in
    // the new line that reaches it. A shorter line gives its end, and without a font all widths
    // are 0, which gives column 0. Both lines must exist, as the callers check.
    const int32_t x = mMargin + Measure(mLineStarts[mCaretLine], mCaretColumn);
    const uint32_t start = mLineStarts[line];
    const uint32_t length = LineLength(line);
    uint32_t column = length;
    if (x <= mMargin) {
        column = 0;
    } else {
        for (uint32_t c = 0; c <= length; ++c) {
            if (Measure(start, c) + mMargin >= x) {
                column = c;
                break;
            }
        }
    }
    mCaretLine = line;
    mCaretColumn = column;
    mCaretOffset = start + column;
    StepBeforeNewline();
}

// ---- scrolling

bool cJXTextEditWindow::ScrollLineUp() {
    if (mTopLine > 0)
        --mTopLine;
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::ScrollLineDown() {
    if (mTopLine + 1 < GetLineCount())
        ++mTopLine;
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::ScrollToTop() {
    mTopLine = 0;
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::ScrollToBottom() {
    // With 20 lines and 6 visible the top becomes 14; when everything fits it stays where it is.
    if (mVisibleLines < GetLineCount())
        mTopLine = GetLineCount() - mVisibleLines;
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::ScrollPageUp() {
    if (mTopLine == 0)
        return false;
    mTopLine = mTopLine > mVisibleLines ? mTopLine - mVisibleLines : 0;
    InvalidateWithAncestors();
    return true;
}

bool cJXTextEditWindow::ScrollPageDown() {
    // The empty case comes first, because the line count minus one would wrap. False means that
    // the view could not move.
    if (GetLineCount() == 0 || mTopLine >= GetLineCount() - 1)
        return false;
    mTopLine = std::min(mTopLine + mVisibleLines, GetLineCount() - 1);
    InvalidateWithAncestors();
    return true;
}

// ---- input

bool cJXTextEditWindow::OnChar(uint32_t character) {
    char c = static_cast<char>(character & 0xFF);
    // The Enter key arrives as a carriage return, while the text holds line feeds.
    if (c == '\r')
        c = '\n';
    if (ReadOnly() || !Storable(c))
        return false;
    const bool inserted = InsertChar(c, mCaretOffset);
    // Also brings the caret into view when the insertion was refused, for instance at the length
    // limit.
    ScrollCaretIntoView();
    return inserted;
}

bool cJXTextEditWindow::OnKeyDown(uint32_t key, uint32_t) {
    const uint32_t lines = GetLineCount();
    bool moved = false;
    switch (key) {
        case VK_BACK:
            // At offset 0 the subtraction would wrap, and DeleteChar would take it for the last
            // character. The Delete key's test against the length prevents the same at the end.
            if (!ReadOnly() && mCaretOffset > 0)
                DeleteChar(mCaretOffset - 1, true);
            return true;
        case VK_DELETE:
            if (!ReadOnly() && mCaretOffset < GetTextLength())
                DeleteChar(mCaretOffset, false);
            return true;
        case VK_INSERT:
            mFlags ^= kJXEditOverwrite;
            return true;
        case VK_PRIOR:
            if (mCaretLine > 0) {
                MoveCaretToLine(mCaretLine > mVisibleLines ? mCaretLine - mVisibleLines : 0);
                moved = true;
            }
            break;
        case VK_NEXT:
            // An empty text has no lines, and lines - 1 would wrap without the first test.
            if (lines > 0 && mCaretLine < lines - 1) {
                MoveCaretToLine(std::min(mCaretLine + mVisibleLines, lines - 1));
                moved = true;
            }
            break;
        case VK_UP:
            if (mCaretLine > 0) {
                MoveCaretToLine(mCaretLine - 1);
                moved = true;
            }
            break;
        case VK_DOWN:
            if (lines > 0 && mCaretLine < lines - 1) {
                MoveCaretToLine(mCaretLine + 1);
                moved = true;
            }
            break;
        case VK_END:
            if (mCaretColumn != LineLength(mCaretLine)) {
                // The line and column are set by hand here. At the end of a wrapped line the
                // offset equals the start of the next line, and PlaceCaretAt would show the caret
                // down there.
                mCaretColumn = LineLength(mCaretLine);
                mCaretOffset = OffsetOf(mCaretLine, mCaretColumn);
                StepBeforeNewline();
            }
            moved = true;
            break;
        case VK_HOME:
            if (mCaretColumn != 0) {
                mCaretColumn = 0;
                mCaretOffset = OffsetOf(mCaretLine, 0);
            }
            moved = true;
            break;
        case VK_LEFT:
            // Moves by offset, so the caret passes from one line to the next at a line's edge.
            if (mCaretOffset > 0)
                MoveCaret(-1);
            moved = true;
            break;
        case VK_RIGHT:
            if (mCaretOffset < GetTextLength())
                MoveCaret(1);
            moved = true;
            break;
        default:
            return true;
    }
    if (moved) {
        ScrollCaretIntoView();
        InvalidateWithAncestors();
    }
    return true;
}

bool cJXTextEditWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    if (ReadOnly())
        return true;
    uint32_t line = 0;
    // A point above the window counts as the first visible line, and one below the text as the
    // last line.
    if (!mLineStarts.empty() && mLineHeight > 0)
        line = std::min(mTopLine + static_cast<uint32_t>(std::max(0, y)) / mLineHeight, GetLineCount() - 1);
    const uint32_t start = mLineStarts.empty() ? 0 : mLineStarts[line];
    const uint32_t length = LineLength(line);
    uint32_t column = length;
    for (uint32_t c = 0; c <= length; ++c) {
        // Takes the first column whose left width passes the point, so the caret lands behind the
        // character hit. With characters 8 wide and a margin of 5, x = 15 is 10 into the text and
        // gives column 2. A click in the margin gives column 0.
        if (Measure(start, c) > x - mMargin) {
            column = c;
            break;
        }
    }
    SetCaretLineColumn(line, column);
    InvalidateWithAncestors();
    return true;
}

// ---- life and paint

bool cJXTextEditWindow::Create() {
    if (IsCreated())
        return true;
    if (mFont == nullptr) {
        cJXFont* look = GetWinCtrlMgr()->GetFont(kLookFontControl);
        const int32_t face = look != nullptr ? look->GetFaceIndex() : 0;
        // Taken here, so handed back here too.
        mFont = TakeControlFont(face, kFontSize, 0);
        mFontOwned = mFont != nullptr;
    }
    if (!ReadOnly())
        SetCursor(kCursorIBeam, false);
    mLineStarts.reserve(kReservedLines);
    mWrapWidth = GetWidth() - mMargin;
    // Needs the font and the wrap width from the steps above.
    Relayout();
    mBlink.Reset();
    mBlink.Start();
    return cJXWin::Create();
}

bool cJXTextEditWindow::Destroy() {
    if (!IsCreated())
        return true;
    ReleaseOwnedFont();
    return cJXWin::Destroy();
}

void cJXTextEditWindow::BlinkCaret() {
    // The caret changes state only when a paint comes, so blinking depends on repaints such as
    // those RefreshCaret asks for.
    if (mBlink.GetElapsed() >= kBlinkMs) {
        mCaretShown = !mCaretShown;
        mBlink.Reset();
        mBlink.Start();
    }
}

bool cJXTextEditWindow::Paint() {
    BlinkCaret();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(GetUserValue(), d, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    const bool focused = gWinMgr != nullptr && gWinMgr->GetFocusWindow() == this;
    if (!TestFlags(kJXEditNoFocusFrame) && focused && buffer->LockColor(kJXLockLine)) {
        buffer->FrameRect(d, mFocusFrameColor, 1);
        buffer->UnlockColor(kJXLockLine);
    }
    if (mFont == nullptr)
        return true;
    const int32_t x = d.left + mMargin;
    for (uint32_t line = mTopLine, drawn = 0; drawn < mVisibleLines && line < GetLineCount(); ++line, ++drawn) {
        uint32_t length = LineLength(line);
        // Each laid out line holds at least one character, except the empty one after a final
        // newline, so there is nothing left to draw.
        if (length == 0)
            break;
        const uint32_t start = mLineStarts[line];
        if (mText[start + length - 1] == '\n')
            --length;
        int32_t count = static_cast<int32_t>(length);
        // Lines that do not wrap can be wider than the window and are cut at the wrap width.
        if (TestFlags(kJXEditNoWrap))
            count = std::max(0, mFont->CharIndexAtX(mText.GetData() + start, count, mWrapWidth));
        mFont->DrawText(buffer, x, d.top + static_cast<int32_t>(drawn * mLineHeight), mText.GetData() + start, count);
    }
    const bool caretVisible = mCaretLine >= mTopLine && mCaretLine < mTopLine + mVisibleLines;
    // The caret needs DrawLine of cJXBuffer; with another kind of buffer the text is painted
    // without a caret.
    auto* lines = dynamic_cast<cJXBuffer*>(buffer);
    if (!ReadOnly() && mCaretShown && focused && caretVisible && lines != nullptr && buffer->LockColor(kJXLockLine)) {
        // An empty text has no line starts, and its caret stands at the margin on the first line.
        const int32_t caretX = x + (mLineStarts.empty() ? 0 : Measure(mLineStarts[mCaretLine], mCaretColumn));
        const int32_t top = d.top + static_cast<int32_t>((mCaretLine - mTopLine) * mLineHeight);
        lines->DrawLine(caretX, top, caretX, top + static_cast<int32_t>(mLineHeight), mCaretColor,
                        mLineHeight < kThickCaretHeight ? 1 : 2);
        buffer->UnlockColor(kJXLockLine);
    }
    return true;
}

/*
 * Holds the text in one string and the offset at which each line starts, so that a row is found by
 * index and painted straight from the string without a copy. SetText builds the offsets once, and
 * the row view asks for the rows it shows.
 */
#include "framework/gfx/controls/cJXTextDumpWindow.h"

#include <cstring>

#include "framework/gfx/cJXFont.h"

void cJXTextDumpWindow::SetText(std::string text) {
    mText = std::move(text);
    mStarts.clear();
    size_t at = 0;
    // A newline at the very end starts no further line: \"a\\nb\\n\" gives the starts 0 and 2.
    while (at < mText.size()) {
        mStarts.push_back(at);
        const void* newline = std::memchr(mText.data() + at, '\n', mText.size() - at);
        if (newline == nullptr)
            break;
        at = static_cast<size_t>(static_cast<const char*>(newline) - mText.data()) + 1;
    }
    SetTopRow(0);
    RowsChanged();
}

size_t cJXTextDumpWindow::LineEnd(int32_t index) const {
    const auto i = static_cast<size_t>(index);
    size_t end = i + 1 < mStarts.size() ? mStarts[i + 1] : mText.size();
    // The newline goes first, then a carriage return before it. Both tests stop at the line's
    // start, so an empty line never reaches back into the one above.
    if (end > mStarts[i] && mText[end - 1] == '\n')
        --end;
    if (end > mStarts[i] && mText[end - 1] == '\r')
        --end;
    return end;
}

std::string cJXTextDumpWindow::GetLine(int32_t index) const {
    if (index < 0 || index >= GetLineCount())
        return std::string();
    const size_t start = mStarts[static_cast<size_t>(index)];
    return mText.substr(start, LineEnd(index) - start);
}

void cJXTextDumpWindow::PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) {
    cJXFont* font = GetFont();
    if (font == nullptr)
        return;
    const size_t start = mStarts[static_cast<size_t>(row)];
    const auto length = static_cast<int32_t>(LineEnd(row) - start);
    const char* chars = mText.data() + start;
    font->DrawTextInRect(buffer, rect, chars, font->FitChars(chars, length, rect.right - rect.left));
}

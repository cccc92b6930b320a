// A read-only view of a long text (megabytes of a dump): every byte of each line is shown as it is,
// lines break only at newlines (a carriage return before one is dropped), and only the lines in view
// are laid out, so that opening and scrolling cost the same for any length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXRowView.h"

class cJXTextDumpWindow : public cJXRowView {
public:
    void SetText(std::string text);
    const std::string& GetText() const { return mText; }
    int32_t GetLineCount() const { return static_cast<int32_t>(mStarts.size()); }
    // Line `index` without its line break; empty past the end.
    std::string GetLine(int32_t index) const;

protected:
    int32_t RowCount() const override { return GetLineCount(); }
    void PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) override;

private:
    // Where line `index` ends, before its line break.
    size_t LineEnd(int32_t index) const;

    std::string mText;
    std::vector<size_t> mStarts;
};

// The base of the controls that show many rows of one height: it draws only the rows in view, keeps
// the top row, and makes and removes a vertical scroll bar as the rows outgrow the window. Arrow and
// page keys scroll (Up and Down a row). A subclass says how many rows there are and paints one. A row cut by the bottom
// edge shows its upper part, as a list control shows it, and nothing of it below the edge. The wheel
// scrolls.
#pragma once

#include <cstdint>

#include "framework/gfx/JXWheel.h"
#include "framework/gfx/cJXWin.h"

class cJXFont;
class cIJXBuffer;
class cJXWinScrollbar;

class cJXRowView : public cJXWin {
public:
    cJXRowView() = default;
    ~cJXRowView() override;

    // A font the view borrows; the row height follows it.
    void SetFont(cJXFont* font);
    cJXFont* GetFont() const { return mFont; }

    int32_t GetTopRow() const { return mTop; }
    // Clamped to the rows there are.
    void SetTopRow(int32_t row);
    int32_t GetRowHeight() const { return mRowHeight; }
    // Whole rows that fit below the header.
    int32_t GetVisibleRows();
    void ScrollToShow(int32_t row);
    // The row under a local point (from the first row, not the top one); -1 above the rows or past the last.
    int32_t RowAt(int32_t x, int32_t y);
    cJXWinScrollbar* GetScrollBar() const { return mScrollBar; }
    // How many rows were painted by the last Paint.
    int32_t GetPaintedRows() const { return mPaintedRows; }

    // The number of rows changed: the top stays where it was unless it is now past the end, and the
    // scroll bar follows.
    void RowsChanged();

    bool Create() override;
    bool Destroy() override;
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Paint() override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnNotify(uintptr_t code, uintptr_t parameter) override;
    // Scrolls kJXWheelRows rows a notch.
    bool OnWheel(int32_t delta, uint32_t flags) override;

protected:
    virtual int32_t RowCount() const = 0;
    // `rect` is the row's place in the draw buffer.
    virtual void PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) = 0;
    // Drawn above the rows (a header); its height.
    virtual int32_t HeaderHeight() const { return 0; }
    virtual void PaintHeader(cIJXBuffer* buffer, const JXRect& rect) {}
    // The width left for the rows' text (less the scroll bar).
    int32_t TextWidth();
    // Sends the owner a notice whose parameter is this window.
    void NotifyOwner(uint32_t code);

private:
    void UpdateScrollBar();
    // Paints `row` whole at `place` in a buffer aside and copies its part above `bottom` into `buffer`.
    void PaintCutRow(cIJXBuffer* buffer, int32_t row, const JXRect& place, int32_t bottom);

    cJXFont* mFont = nullptr;
    int32_t mRowHeight = 14;
    int32_t mTop = 0;
    int32_t mPaintedRows = 0;
    cJXWinScrollbar* mScrollBar = nullptr;
    JXWheelRows mWheel;
};

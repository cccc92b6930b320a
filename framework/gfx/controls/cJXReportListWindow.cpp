/*
 * Keeps a table of columns and items and turns presses and keys into selection changes, column
 * drags and messages to the owner. Left presses on rows and the keys that move the caret go
 * through ClickItem, which alone moves the caret and tells the owner of a new selection. Painting
 * runs through DrawCells for header and rows alike, with the cell texts fetched through
 * GetItemText at that moment. Column positions are sums of widths starting at local x 1, so hit
 * testing and dragging share that origin. A divider drag spans three handlers tied together by
 * mDragColumn.
 */
#include "framework/gfx/controls/cJXReportListWindow.h"

#include <algorithm>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/JXListKeys.h"
#include "host/VirtualKeys.h"

// The first column also brings the header into being, since HeaderHeight is 0 without columns, so
// the row layout has to be told.
void cJXReportListWindow::InsertColumn(const std::string& title, int32_t width) {
    mColumns.push_back({title, width});
    RowsChanged();
}

int32_t cJXReportListWindow::GetColumnWidth(int32_t column) const {
    return column >= 0 && column < GetColumnCount() ? mColumns[static_cast<size_t>(column)].width : 0;
}

void cJXReportListWindow::SetColumnWidth(int32_t column, int32_t width) {
    if (column < 0 || column >= GetColumnCount())
        return;
    mColumns[static_cast<size_t>(column)].width = std::max(0, width);
    InvalidateWithAncestors();
}

int32_t cJXReportListWindow::DividerAt(int32_t x) const {
    // The last divider that is near wins: a column narrowed to nothing can still be dragged wider.
    int32_t right = 1;
    int32_t found = -1;
    for (int32_t c = 0; c < GetColumnCount(); ++c) {
        right += mColumns[static_cast<size_t>(c)].width;
        if (std::abs(x - right) <= kDividerGrip)
            found = c;
    }
    return found;
}

int32_t cJXReportListWindow::InsertItem(intptr_t data) {
    mItems.push_back({data, false});
    RowsChanged();
    // Refilling: the top row comes back as soon as there are rows enough below it.
    if (mRefillTop > GetTopRow()) {
        // With too few rows SetTopRow may stop short of the wanted row, so the result is read back
        // and mRefillTop is kept for the next insertion until it is reached.
        SetTopRow(mRefillTop);
        if (GetTopRow() == mRefillTop)
            mRefillTop = -1;
    }
    return GetItemCount() - 1;
}

void cJXReportListWindow::DeleteAllItems() {
    // The caret and the top row are kept: a refill of the same files shows the same place.
    mRefillTop = GetTopRow();
    mItems.clear();
    // Without an anchor, a Shift+click after the refill acts as a click without Shift and sets a
    // new one.
    mAnchor = -1;
    InvalidateWithAncestors();
}

intptr_t cJXReportListWindow::GetItemData(int32_t index) const {
    return index >= 0 && index < GetItemCount() ? mItems[static_cast<size_t>(index)].data : 0;
}

// Only the index is checked here; the column goes to the text function as given.
std::string cJXReportListWindow::GetItemText(int32_t index, int32_t column) const {
    return mTexts && index >= 0 && index < GetItemCount() ? mTexts(mItems[static_cast<size_t>(index)].data, column)
                                                          : std::string();
}

void cJXReportListWindow::SortItems(const std::function<bool(intptr_t, intptr_t)>& less) {
    // The selected flag moves with its item, while mCaret and mAnchor stay row numbers. `less`
    // must be a strict ordering: false for equal numbers.
    std::stable_sort(mItems.begin(), mItems.end(), [&](const Item& a, const Item& b) { return less(a.data, b.data); });
    InvalidateWithAncestors();
}

bool cJXReportListWindow::IsSelected(int32_t index) const {
    return index >= 0 && index < GetItemCount() && mItems[static_cast<size_t>(index)].selected;
}

int32_t cJXReportListWindow::GetFirstSelected() const {
    for (int32_t i = 0; i < GetItemCount(); ++i) {
        if (mItems[static_cast<size_t>(i)].selected)
            return i;
    }
    return -1;
}

int32_t cJXReportListWindow::GetSelectedCount() const {
    return static_cast<int32_t>(std::count_if(mItems.begin(), mItems.end(), [](const Item& i) { return i.selected; }));
}

// Events carry the window's modifier flags (kJXModShift, kJXModControl); a click on an item takes the
// keys a Windows click reports (MK_SHIFT, MK_CONTROL). Read as the latter, Ctrl and Shift were never seen.
uint32_t cJXReportListWindow::ClickModifiers(uint32_t flags) {
    return ((flags & kJXModShift) != 0 ? MK_SHIFT : 0u) | ((flags & kJXModControl) != 0 ? MK_CONTROL : 0u);
}

// An index outside the items changes nothing and tells nobody, so callers may pass -1.
void cJXReportListWindow::ClickItem(int32_t index, uint32_t modifiers) {
    if (index < 0 || index >= GetItemCount())
        return;
    // Shift leaves the anchor where it is, so later runs turn on the same item: with anchor 5,
    // Shift+click on 8 selects 5 to 8, then on 3 selects 3 to 5. Adding Ctrl keeps what was
    // selected outside the run.
    if ((modifiers & MK_SHIFT) != 0 && mAnchor >= 0 && mAnchor < GetItemCount()) {
        const int32_t low = std::min(mAnchor, index);
        const int32_t high = std::max(mAnchor, index);
        for (int32_t i = 0; i < GetItemCount(); ++i)
            mItems[static_cast<size_t>(i)].selected =
                (i >= low && i <= high) || ((modifiers & MK_CONTROL) != 0 && IsSelected(i));
    } else if ((modifiers & MK_CONTROL) != 0) {
        mItems[static_cast<size_t>(index)].selected = !mItems[static_cast<size_t>(index)].selected;
        mAnchor = index;
    } else {
        for (Item& item : mItems)
            item.selected = false;
        mItems[static_cast<size_t>(index)].selected = true;
        mAnchor = index;
    }
    mCaret = index;
    // A choice made during a refill cancels the pending top row; otherwise a later InsertItem
    // could scroll away from the item just shown.
    mRefillTop = -1;
    ScrollToShow(index);
    InvalidateWithAncestors();
    // Told last, so an owner that reads the list in its handler finds the new selection and caret.
    NotifyOwner(kJXNotifyListSelection);
}

void cJXReportListWindow::SetItemSelected(int32_t index, bool selected) {
    if (index < 0 || index >= GetItemCount() || mItems[static_cast<size_t>(index)].selected == selected)
        return;
    mItems[static_cast<size_t>(index)].selected = selected;
    InvalidateWithAncestors();
}

// With widths 100 and 50, x up to 100 gives column 0, 101 to 150 gives column 1, and 151 gives -1.
// A column of width 0 is never returned.
int32_t cJXReportListWindow::ColumnAt(int32_t x) const {
    int32_t left = 1;
    for (int32_t c = 0; c < GetColumnCount(); ++c) {
        left += mColumns[static_cast<size_t>(c)].width;
        if (x < left)
            return c;
    }
    return -1;
}

void cJXReportListWindow::DrawCells(cIJXBuffer* buffer, const JXRect& rect,
                                    const std::function<std::string(int32_t)>& text) {
    cJXFont* font = GetFont();
    if (font == nullptr)
        return;
    int32_t left = rect.left;
    // Stops at the right edge, so texts of columns wholly beyond it are not asked for.
    for (int32_t c = 0; c < GetColumnCount() && left < rect.right; ++c) {
        const int32_t right = std::min(rect.right, left + mColumns[static_cast<size_t>(c)].width);
        const std::string cell = text(c);
        // Two pixels stay free on each side; a column of 4 pixels or fewer shows no text.
        const JXRect place{left + 2, rect.top, right - 2, rect.bottom};
        if (place.right > place.left)
            font->DrawTextInRect(
                buffer, place, cell.data(),
                font->FitChars(cell.data(), static_cast<int32_t>(cell.size()), place.right - place.left));
        left = right;
    }
}

void cJXReportListWindow::PaintHeader(cIJXBuffer* buffer, const JXRect& rect) {
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(MakeColor(192, 192, 192), rect, &rect);
        int32_t left = rect.left;
        for (const Column& column : mColumns) {
            left += column.width;
            // The line takes the last pixel inside its column.
            if (left < rect.right)
                buffer->FillRect(MakeColor(128, 128, 128), JXRect{left - 1, rect.top, left, rect.bottom}, &rect);
        }
        buffer->UnlockColor(kJXLockFill);
    }
    DrawCells(buffer, JXRect{rect.left, rect.top + 1, rect.right, rect.bottom},
              [&](int32_t c) { return mColumns[static_cast<size_t>(c)].title; });
}

void cJXReportListWindow::PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) {
    if (IsSelected(row) && buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(MakeColor(176, 196, 222), rect, &rect);
        buffer->UnlockColor(kJXLockFill);
    }
    DrawCells(buffer, rect, [&](int32_t c) { return GetItemText(row, c); });
}

int32_t cJXReportListWindow::KeyTarget(uint32_t key, uint32_t modifiers) {
    // A letter matches an item's first column; one that begins none goes to no item.
    return JXListKeyTarget(
        key, modifiers, JXListKeyPlace{mCaret, GetTopRow(), GetVisibleRows(), GetItemCount()},
        [this](int32_t index) { return GetItemText(index, 0); }, -1);
}

bool cJXReportListWindow::OnKeyDown(uint32_t key, uint32_t modifiers) {
    if (key == VK_RETURN) {
        NotifyOwner(kJXNotifyRowEnter);
        return true;
    }
    const int32_t target = KeyTarget(key, modifiers);
    // A key with no item to go to gives -1 instead, which ClickItem ignores, and the key still
    // counts as handled.
    if (target == kNoKeyTarget)
        return cJXRowView::OnKeyDown(key, modifiers);
    // The keys move the caret as a click does, Shift and Ctrl alike; a letter selects its item alone.
    ClickItem(target, IsListInitialKey(key) ? 0 : ClickModifiers(modifiers));
    return true;
}

bool cJXReportListWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    if (y >= 1 && y < 1 + HeaderHeight()) {
        // A header press between two row presses keeps them from pairing as a double click.
        mPresses.Forget();
        const int32_t divider = DividerAt(x);
        if (divider >= 0 && gWinMgr != nullptr) {
            mDragColumn = divider;
            // Keeps the divider at the same distance from the pointer: width 100 pressed at x 102
            // gives offset 2, and moving to 130 gives width 128.
            mDragOffset = x - GetColumnWidth(divider);
            gWinMgr->SetCaptureWindow(this);
            return true;
        }
        // Stored before the owner is told, so its handler can read GetClickedColumn.
        mClickedColumn = ColumnAt(x);
        if (mClickedColumn >= 0)
            NotifyOwner(kJXNotifyHeaderClick);
        return true;
    }
    const int32_t row = RowAt(x, y);
    ClickItem(row, ClickModifiers(flags));
    // The selection message goes out first, so the row is already selected when the double click
    // is told.
    if (mPresses.Press(row, x, y))
        NotifyOwner(kJXNotifyDoubleClick);
    return true;
}

bool cJXReportListWindow::OnMouseDownR(int32_t x, int32_t y, uint32_t) {
    if (y >= 1 && y < 1 + HeaderHeight())
        return true;
    const int32_t row = RowAt(x, y);
    // A row already selected keeps the whole selection, so a right press can apply to several
    // items.
    if (row >= 0 && !IsSelected(row))
        ClickItem(row, 0);
    NotifyOwner(kJXNotifyRightClick);
    return true;
}

bool cJXReportListWindow::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    if (mDragColumn < 0)
        return cJXRowView::OnMouseMove(x, y, flags);
    // Dragging left of the column's start holds the width at 0.
    SetColumnWidth(mDragColumn, x - mDragOffset);
    return true;
}

bool cJXReportListWindow::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    if (mDragColumn < 0)
        return cJXRowView::OnMouseUpL(x, y, flags);
    SetColumnWidth(mDragColumn, x - mDragOffset);
    // Ends the drag before the capture is given up, so later moves go to the row view again.
    mDragColumn = -1;
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    return true;
}

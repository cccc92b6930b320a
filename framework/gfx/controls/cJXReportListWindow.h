// A list in columns under a header: each item carries a number for its owner, and its texts are asked
// of the owner's text function, column by column, when the item is drawn. A click selects one item,
// Ctrl+click adds or removes one, Shift+click selects the run from the last plain click; each click
// is told to the owner (kJXNotifyListSelection). A click on a header is told as kJXNotifyHeaderClick
// with its column. Emptying and refilling keeps the top row and the caret. The user drags a column's
// divider in the header to widen or narrow it. A second press on the same row within the double-click
// time is told as kJXNotifyDoubleClick, a right press (after selecting its row) as kJXNotifyRightClick,
// and Enter as kJXNotifyRowEnter. Up, Down, Page Up, Page Down, Home, End and a letter (the next item
// whose first column begins with it) move the caret as a click does, and are told as one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/controls/JXDoubleClick.h"
#include "framework/gfx/controls/cJXRowView.h"

class cJXReportListWindow : public cJXRowView {
public:
    using TextFunction = std::function<std::string(intptr_t data, int32_t column)>;

    void InsertColumn(const std::string& title, int32_t width);
    int32_t GetColumnCount() const { return static_cast<int32_t>(mColumns.size()); }
    // 0 for a column that does not exist; a width below 0 is taken as 0.
    int32_t GetColumnWidth(int32_t column) const;
    void SetColumnWidth(int32_t column, int32_t width);
    // The column whose right divider lies within kDividerGrip pixels of local x in the header; -1 none.
    int32_t DividerAt(int32_t x) const;
    static constexpr int32_t kDividerGrip = 3;
    void SetTextFunction(TextFunction texts) { mTexts = std::move(texts); }
    // Appends an item; its index.
    int32_t InsertItem(intptr_t data);
    // Empties the list; the selection goes, the top row and the caret stay for the next filling.
    void DeleteAllItems();
    int32_t GetItemCount() const { return static_cast<int32_t>(mItems.size()); }
    intptr_t GetItemData(int32_t index) const;
    std::string GetItemText(int32_t index, int32_t column) const;
    // Orders the items by `less` on their numbers (stable).
    void SortItems(const std::function<bool(intptr_t, intptr_t)>& less);

    bool IsSelected(int32_t index) const;
    // The first selected item; -1 without one.
    int32_t GetFirstSelected() const;
    int32_t GetSelectedCount() const;
    // `modifiers`: MK_CONTROL or MK_SHIFT as with a click; 0 selects only `index`.
    void ClickItem(int32_t index, uint32_t modifiers);
    // The MK_ keys of a click from the kJXMod flags of a mouse or key event.
    static uint32_t ClickModifiers(uint32_t flags);
    // Selects or deselects one item as the program's own change: the caret stays, nobody is told.
    void SetItemSelected(int32_t index, bool selected);
    int32_t GetCaret() const { return mCaret; }
    int32_t GetClickedColumn() const { return mClickedColumn; }
    // The column whose header spans local x; -1 past the last.
    int32_t ColumnAt(int32_t x) const;

    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    // The column whose divider is being dragged; -1 while none.
    int32_t GetDraggedDivider() const { return mDragColumn; }

protected:
    int32_t RowCount() const override { return GetItemCount(); }
    void PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) override;
    int32_t HeaderHeight() const override { return mColumns.empty() ? 0 : GetRowHeight() + 2; }
    void PaintHeader(cIJXBuffer* buffer, const JXRect& rect) override;

private:
    struct Column {
        std::string title;
        int32_t width;
    };
    struct Item {
        intptr_t data;
        bool selected;
    };
    // The item a key moves the caret to (Down, Up, Page Down, Page Up, Home, End, a letter or digit; -1
    // with no item to go to); kNoKeyTarget for any other key.
    int32_t KeyTarget(uint32_t key, uint32_t modifiers);
    void DrawCells(cIJXBuffer* buffer, const JXRect& rect, const std::function<std::string(int32_t)>& text);

    std::vector<Column> mColumns;
    std::vector<Item> mItems;
    TextFunction mTexts;
    int32_t mCaret = -1;
    int32_t mAnchor = -1;
    int32_t mClickedColumn = -1;
    int32_t mRefillTop = -1;  // the top row to come back while the list is refilled
    // A divider drag: the column, and the press's x less the column's width then.
    int32_t mDragColumn = -1;
    int32_t mDragOffset = 0;
    JXDoubleClick mPresses;
};

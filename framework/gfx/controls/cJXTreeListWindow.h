// A tree of text items: root items kept sorted by their text, children in the order they were added
// under a root that opens and closes (a click on its box, a double click, or the arrow keys). Each
// item carries a number for its owner. A click selects; a double click is told to the owner
// (kJXNotifyDoubleClick) after a root has opened or closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXRowView.h"

class cJXTreeListWindow : public cJXRowView {
public:
    static constexpr int32_t kNone = -1;

    // The new item's handle. A root (parent kNone) goes among the roots by its text; a child after its
    // parent's last child.
    int32_t InsertItem(const std::string& text, intptr_t data, int32_t parent);
    // Empties the tree; the top row is kept for the next filling.
    void DeleteAllItems();
    int32_t GetCount() const { return static_cast<int32_t>(mItems.size()); }
    int32_t GetSelectedItem() const { return mSelected; }
    void SelectItem(int32_t item);
    int32_t GetParentItem(int32_t item) const;
    intptr_t GetItemData(int32_t item) const;
    std::string GetItemText(int32_t item) const;
    const std::vector<int32_t>& GetRoots() const { return mRoots; }
    const std::vector<int32_t>& GetChildren(int32_t item) const { return mItems[static_cast<size_t>(item)].children; }
    void Expand(int32_t item, bool open);
    bool IsExpanded(int32_t item) const;
    // The item shown on `row`; kNone past the last.
    int32_t ItemOnRow(int32_t row) const;
    // The row that shows `item`; -1 when it is inside a closed root.
    int32_t RowOfItem(int32_t item) const;

    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;

protected:
    int32_t RowCount() const override { return static_cast<int32_t>(mRows.size()); }
    void PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) override;

private:
    struct Item {
        std::string text;
        intptr_t data;
        int32_t parent;
        std::vector<int32_t> children;
        bool expanded;
    };
    void RebuildRows();
    void DoubleClick();

    std::vector<Item> mItems;
    std::vector<int32_t> mRoots;
    std::vector<int32_t> mRows;
    int32_t mSelected = kNone;
    int32_t mLastClickItem = kNone;
    uint32_t mLastClickMs = 0;
};

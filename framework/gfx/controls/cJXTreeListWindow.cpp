/*
 * Keeps a tree of items as a flat vector and shows it as the rows of a list. A handle is an item's
 * index in that vector and stays valid until the whole tree is emptied, while row numbers shift
 * whenever something opens, closes or is added in view. The row list is rebuilt from the sorted
 * roots plus the direct children of expanded roots, so deeper items get no row. Keys and clicks
 * turn a row into a handle first, then go through the same selection, expansion and double-click
 * methods that notify the owner.
 */
#include "framework/gfx/controls/cJXTreeListWindow.h"

#include <algorithm>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/JXListKeys.h"
#include "host/Time.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace {

// Serves both as the width of the box column and as the extra shift of a child: root text starts
// at 16, child text at 32.
constexpr int32_t kIndent = 16;
constexpr int32_t kBoxSize = 8;

}  // namespace

// The parent must already be in the tree; any other value makes the item a root. Children keep the
// order they were added in, while roots are sorted.
int32_t cJXTreeListWindow::InsertItem(const std::string& text, intptr_t data, int32_t parent) {
    const auto handle = static_cast<int32_t>(mItems.size());
    const bool child = parent >= 0 && parent < handle;
    mItems.push_back({text, data, child ? parent : kNone, {}, false});
    if (child) {
        mItems[static_cast<size_t>(parent)].children.push_back(handle);
    } else {
        // Equal texts go after those already there, so they keep insertion order. The comparison
        // is by character code: "b" lands after "Z".
        const auto at = std::upper_bound(mRoots.begin(), mRoots.end(), text, [&](const std::string& t, int32_t root) {
            return t < mItems[static_cast<size_t>(root)].text;
        });
        mRoots.insert(at, handle);
    }
    // A child of a collapsed parent changes no row, so the rebuild is skipped.
    if (!child || mItems[static_cast<size_t>(parent)].expanded)
        RebuildRows();
    return handle;
}

void cJXTreeListWindow::DeleteAllItems() {
    mItems.clear();
    mRoots.clear();
    // Both hold handles, which would point past the emptied vector or at unrelated later items.
    mSelected = kNone;
    mLastClickItem = kNone;
    RebuildRows();
}

// Selecting the current item again returns early, so an owner that repeats the call while handling
// the notification does not loop.
void cJXTreeListWindow::SelectItem(int32_t item) {
    if (item < kNone || item >= GetCount() || item == mSelected)
        return;
    mSelected = item;
    if (item != kNone) {
        const int32_t parent = mItems[static_cast<size_t>(item)].parent;
        // The parent has to open first, because a child of a collapsed root has no row to scroll
        // to.
        if (parent != kNone && !IsExpanded(parent))
            Expand(parent, true);
        ScrollToShow(RowOfItem(item));
    }
    InvalidateWithAncestors();
    NotifyOwner(kJXNotifyListSelection);
}

int32_t cJXTreeListWindow::GetParentItem(int32_t item) const {
    return item >= 0 && item < GetCount() ? mItems[static_cast<size_t>(item)].parent : kNone;
}

intptr_t cJXTreeListWindow::GetItemData(int32_t item) const {
    return item >= 0 && item < GetCount() ? mItems[static_cast<size_t>(item)].data : 0;
}

std::string cJXTreeListWindow::GetItemText(int32_t item) const {
    return item >= 0 && item < GetCount() ? mItems[static_cast<size_t>(item)].text : std::string();
}

// Items without children never become expanded. Collapsing leaves the selection alone, so a
// selected child can be hidden and then has row -1.
void cJXTreeListWindow::Expand(int32_t item, bool open) {
    if (item < 0 || item >= GetCount() || mItems[static_cast<size_t>(item)].children.empty())
        return;
    mItems[static_cast<size_t>(item)].expanded = open;
    RebuildRows();
}

bool cJXTreeListWindow::IsExpanded(int32_t item) const {
    return item >= 0 && item < GetCount() && mItems[static_cast<size_t>(item)].expanded;
}

int32_t cJXTreeListWindow::ItemOnRow(int32_t row) const {
    return row >= 0 && row < RowCount() ? mRows[static_cast<size_t>(row)] : kNone;
}

int32_t cJXTreeListWindow::RowOfItem(int32_t item) const {
    const auto it = std::find(mRows.begin(), mRows.end(), item);
    return it != mRows.end() ? static_cast<int32_t>(it - mRows.begin()) : -1;
}

void cJXTreeListWindow::RebuildRows() {
    mRows.clear();
    for (int32_t root : mRoots) {
        mRows.push_back(root);
        const Item& item = mItems[static_cast<size_t>(root)];
        if (item.expanded)
            mRows.insert(mRows.end(), item.children.begin(), item.children.end());
    }
    RowsChanged();
}

void cJXTreeListWindow::DoubleClick() {
    if (mSelected == kNone)
        return;
    if (!mItems[static_cast<size_t>(mSelected)].children.empty())
        Expand(mSelected, !IsExpanded(mSelected));
    // Sent for leaves too, and after the toggle, so the owner sees the new expansion state.
    NotifyOwner(kJXNotifyDoubleClick);
}

void cJXTreeListWindow::PaintRow(cIJXBuffer* buffer, int32_t row, const JXRect& rect) {
    const int32_t handle = mRows[static_cast<size_t>(row)];
    const Item& item = mItems[static_cast<size_t>(handle)];
    const int32_t indent = item.parent == kNone ? 0 : kIndent;
    if (handle == mSelected && buffer->LockColor(kJXLockFill)) {
        // The highlight starts 2 pixels left of the text, at 14 for a root and 30 for a child, and
        // leaves the box uncovered.
        buffer->FillRect(MakeColor(176, 196, 222),
                         JXRect{rect.left + indent + kIndent - 2, rect.top, rect.right, rect.bottom}, &rect);
        buffer->UnlockColor(kJXLockFill);
    }
    if (!item.children.empty() && buffer->LockColor(kJXLockLine)) {
        // In a row 16 high starting at 0, top is 4 and the box spans 4 to 13, an odd 9 pixels, so
        // a one-pixel bar at 8 sits exactly in the middle.
        const int32_t top = rect.top + (rect.bottom - rect.top - kBoxSize) / 2;
        const JXRect box{rect.left + 2, top, rect.left + 2 + kBoxSize + 1, top + kBoxSize + 1};
        const uint32_t black = MakeColor(0, 0, 0);
        buffer->FrameRect(box, black, 1);
        buffer->FillRect(black, JXRect{box.left + 2, top + kBoxSize / 2, box.right - 2, top + kBoxSize / 2 + 1}, &rect);
        // The upright bar turns the minus into a plus while the item is collapsed.
        if (!item.expanded)
            buffer->FillRect(
                black, JXRect{box.left + kBoxSize / 2, top + 2, box.left + kBoxSize / 2 + 1, box.bottom - 2}, &rect);
        buffer->UnlockColor(kJXLockLine);
    }
    if (cJXFont* font = GetFont()) {
        const JXRect text{rect.left + indent + kIndent, rect.top, rect.right, rect.bottom};
        const auto length = static_cast<int32_t>(item.text.size());
        font->DrawTextInRect(buffer, text, item.text.data(),
                             font->FitChars(item.text.data(), length, std::max(0, text.right - text.left)));
    }
}

bool cJXTreeListWindow::OnKeyDown(uint32_t key, uint32_t modifiers) {
    // Rows move as in the lists: Down, Up, the page keys, Home, End, and a letter to the next row in
    // view that begins with it (a type's four letters, a resource's id or name).
    const int32_t target = JXListKeyTarget(
        key, modifiers, JXListKeyPlace{RowOfItem(mSelected), GetTopRow(), GetVisibleRows(), RowCount()},
        [this](int32_t row) { return GetItemText(ItemOnRow(row)); }, RowOfItem(mSelected));
    if (target != kNoKeyTarget) {
        // A negative target other than kNoKeyTarget means the key is used up but the selection
        // stays.
        if (target >= 0)
            SelectItem(ItemOnRow(target));
        return true;
    }
    switch (key) {
        case VK_RIGHT:
            Expand(mSelected, true);
            return true;
        case VK_LEFT:
            Expand(mSelected, false);
            return true;
        case VK_RETURN:
            DoubleClick();
            return true;
        default:
            return cJXRowView::OnKeyDown(key, modifiers);
    }
}

bool cJXTreeListWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    const int32_t item = ItemOnRow(RowAt(x, y));
    if (item == kNone)
        return true;
    const uint32_t now = timeGetTime();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFF0 to 0x10
    // gives 32.
    const bool twice = item == mLastClickItem && now - mLastClickMs <= GetDoubleClickTime();
    // Forgetting the item after a double click makes a third quick click start a new pair.
    mLastClickItem = twice ? kNone : item;
    mLastClickMs = now;
    // The whole 16-pixel column of a root toggles it, not just the box, and the selection stays as
    // it is.
    if (x < kIndent && mItems[static_cast<size_t>(item)].parent == kNone) {
        Expand(item, !IsExpanded(item));
        return true;
    }
    // Selection comes first because DoubleClick acts on the selected item.
    SelectItem(item);
    if (twice)
        DoubleClick();
    return true;
}

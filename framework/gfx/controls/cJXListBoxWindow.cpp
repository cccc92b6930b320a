/*
 * Keeps a vector of text items and shows a window of rows from it, starting at mTop, either as a
 * plain list inside its owner or as a pop-up that holds the mouse while open. Input handlers turn
 * a point or key into an item index and pass it to Select, which for a plain list notifies the
 * owner and for a pop-up posts the end of the modal state. The vertical scroll bar, when there is
 * one, holds the scroll position: handlers and Paint copy its value into mTop, and SetTopIndex
 * writes changes back to it. Row height and visible row count come from UpdateRowCount, which must
 * run before anything that fits or scrolls rows.
 */
#include "framework/gfx/controls/cJXListBoxWindow.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "framework/gfx/JXWheel.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlFont.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/JXItemTexts.h"
#include "framework/gfx/controls/JXListKeys.h"
#include "framework/gfx/controls/cIJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/Time.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace {

// A font to fit a row bitmap is this much smaller than the row.
constexpr int32_t kRowFontInset = 6;
constexpr JXRect kPopupFrameCell{0, 0, 2, 2};
constexpr float kSelectionAlpha = 0.6f;

// The conversion to cIJXWin happens at the call, so the number sent is the address of that base.
// OnNotify compares senders in the same form.
uintptr_t Param(cIJXWin* window) {
    return reinterpret_cast<uintptr_t>(window);
}

}  // namespace

cJXListBoxWindow::cJXListBoxWindow(bool popup) : mPopup(popup) {}

cJXListBoxWindow::cJXListBoxWindow(int32_t left, int32_t top, int32_t width, int32_t height, bool popup)
    : mPopup(popup) {
    SetRectCoords(left, top, left + width, top + height);
}

cJXListBoxWindow::~cJXListBoxWindow() {
    // Destroy does nothing for a list that was never created, so bitmaps and a font given to such
    // a list are freed by the lines below. After a real Destroy the bitmap pointers are null and
    // deleting them again is harmless.
    Destroy();
    if (mRowBitmapOwned)
        delete mRowBitmap;
    if (mFrameBitmapOwned)
        delete mFrameBitmap;
    ReleaseOwnedFont();
}

bool cJXListBoxWindow::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXListBoxWindow) {
        *out = static_cast<cIJXListBoxWindow*>(this);
        // The pointer handed out carries its own reference, which the caller has to release.
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

void cJXListBoxWindow::ReleaseOwnedFont() {
    GiveBackControlFont(&mFont, &mFontOwned);
}

// For a pop-up this is true while it is open and has the mouse; for a plain list it is true
// between a press and its release. The key handlers rely on that difference.
bool cJXListBoxWindow::HoldsCapture() {
    return gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this;
}

// ---- items

bool cJXListBoxWindow::InsertItemAt(int32_t index, const cQLString& text) {
    // Changes the vector only. Selection, scroll bar and repaint are left to InsertItem.
    const int32_t count = GetCount();
    if (index == kJXListEnd || index >= count)
        mItems.push_back(text);
    else
        mItems.insert(mItems.begin() + std::max(0, index), text);
    return true;
}

// Changes the vector only, as InsertItemAt does; an index at or past the end takes away the last
// item.
bool cJXListBoxWindow::RemoveItemAt(int32_t index) {
    const int32_t count = GetCount();
    if (count == 0)
        return false;
    if (index == kJXListEnd || index >= count)
        mItems.pop_back();
    else if (index >= 0)
        mItems.erase(mItems.begin() + index);
    return true;
}

bool cJXListBoxWindow::InsertItem(const cQLString& text, int32_t index) {
    const int32_t count = GetCount();
    if (index == kJXListEnd || index > count)
        index = count;
    else if (index < 0)
        index = 0;
    // count still holds the number from before the insertion, which the test for a first item
    // below depends on.
    InsertItemAt(index, text);
    if (count == 0 && mSelected != -1)
        Select(0, true);
    else if (mSelected != -1 && index <= mSelected)
        Select(mSelected + 1, true);
    // A bar is made only when the items first outgrow the rows. With 10 visible rows the eleventh
    // item creates it, and later items just widen its range.
    if (mScrollBar == nullptr && GetCount() > mVisibleRows) {
        CreateScrollBars(true, false);
    } else {
        PlaceScrollBar();
        UpdateScrollRange();
    }
    InvalidateWithAncestors();
    return true;
}

bool cJXListBoxWindow::RemoveItem(int32_t index) {
    const int32_t count = GetCount();
    if (index > count - 1)
        return false;
    RemoveItemAt(index);
    // When an item above the view goes, the top index drops by one so that the same rows stay on
    // screen.
    SetTopIndex(mTop > index ? mTop - 1 : mTop);
    // The selection follows its item when an earlier one is removed, and steps back when the
    // selected item was the last. If it was in the middle, the index stays and now names the item
    // that followed, without a notification. Removing a sole selected item gives Select(-1), which
    // leaves nothing selected.
    if (index < mSelected || (index == mSelected && index == count - 1))
        Select(mSelected - 1, true);
    if (mScrollBar != nullptr && GetCount() <= mVisibleRows) {
        RemoveScrollBars(true, false);
        SetTopIndex(0);
    } else {
        PlaceScrollBar();
        UpdateScrollRange();
    }
    InvalidateWithAncestors();
    return true;
}

bool cJXListBoxWindow::RemoveItemByText(const cQLString& text) {
    int32_t index = -1;
    return FindItem(&index, text) && RemoveItem(index);
}

// The selection is dropped directly rather than through Select, so the owner is not told.
void cJXListBoxWindow::RemoveAll() {
    mItems.clear();
    mSelected = -1;
    mTop = 0;
    UpdateRowCount();
    RemoveScrollBars(true, true);
}

// The pointer leads into mItems, so inserting, removing or sorting items can leave it dangling or
// pointing at a different text. GetItemText copies instead.
bool cJXListBoxWindow::GetItemPtr(int32_t index, const cQLString** text) {
    if (index < 0 || index >= GetCount())
        return false;
    *text = &mItems[static_cast<size_t>(index)];
    return true;
}

bool cJXListBoxWindow::GetItemText(int32_t index, cQLString* text) {
    const cQLString* item = nullptr;
    if (!GetItemPtr(index, &item))
        return false;
    *text = *item;
    return true;
}

// On failure *index is left as it was.
bool cJXListBoxWindow::FindItem(int32_t* index, const cQLString& text) {
    const int32_t found = FindItemText(mItems, text);
    if (found < 0)
        return false;
    *index = found;
    return true;
}

bool cJXListBoxWindow::SetItemText(int32_t index, const cQLString& text) {
    if (index < 0 || index >= GetCount())
        return false;
    mItems[static_cast<size_t>(index)] = text;
    InvalidateWithAncestors();
    return true;
}

// Out-of-range indexes are brought to the nearest item here, whereas SetItemText refuses them. An
// empty list has nothing to replace.
bool cJXListBoxWindow::ReplaceItem(const cQLString& text, int32_t index) {
    if (mItems.empty())
        return false;
    if (index == kJXListEnd || index >= GetCount())
        index = GetCount() - 1;
    else if (index < 0)
        index = 0;
    SetItemText(index, text);
    InvalidateWithAncestors();
    return true;
}

// ---- selection and scrolling

bool cJXListBoxWindow::Select(int32_t index, bool notify) {
    // -1 means no selection and passes through; other values are brought into range. In an empty
    // list the upper bound is itself -1, so asking for item 0 ends with nothing selected.
    if (index != -1) {
        if (index < 0)
            index = 0;
        if (index >= GetCount())
            index = GetCount() - 1;
    }
    if (index != mSelected) {
        mSelected = index;
        if (index >= 0 && !IsRowVisible(index))
            ScrollToShow(index);
    }
    // For a pop-up, notify means the choice is final: the posted event carries the list and the
    // index and ends the modal state. Highlighting a row must therefore pass false. This branch
    // also returns before the repaint at the end.
    if (mPopup) {
        if (notify && gWinMgr != nullptr)
            gWinMgr->PostEvent(kJXEventEndModal, Param(this), static_cast<LPARAM>(mSelected));
        return true;
    }
    cIJXWin* owner = GetOwner();
    // The owner is called directly, so it must still be a live window. It is told even when the
    // index did not change, which lets a click or Enter on the selected row count.
    if (notify && owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, kJXNotifyListSelection, Param(this), 0});
    InvalidateWithAncestors();
    return true;
}

bool cJXListBoxWindow::SelectPrevious() {
    if (mItems.empty() || mSelected <= 0)
        return false;
    Select(mSelected - 1, false);
    return true;
}

// With nothing selected, mSelected is -1 and the first step down lands on item 0.
bool cJXListBoxWindow::SelectNext() {
    if (mItems.empty() || mSelected >= GetCount() - 1)
        return false;
    Select(mSelected + 1, false);
    return true;
}

bool cJXListBoxWindow::ScrollToTop() {
    if (mItems.empty())
        return false;
    SetTopIndex(0);
    return true;
}

bool cJXListBoxWindow::ScrollToBottom() {
    if (!mItems.empty())
        SetTopIndex(mVisibleRows < GetCount() ? GetCount() - mVisibleRows : 0);
    return true;
}

bool cJXListBoxWindow::PageUp() {
    if (mItems.empty())
        return true;
    // One row is kept from the old page: with 10 visible rows and the top at 20, the new top is
    // 11, and row 20 becomes the last one shown.
    const int32_t top = std::max(0, mTop + 1 - mVisibleRows);
    SetTopIndex(top);
    Select(top, false);
    return true;
}

bool cJXListBoxWindow::PageDown() {
    // Once the last item is in view the key changes nothing, not even the selection.
    if (mItems.empty() || mTop >= GetCount() - mVisibleRows)
        return true;
    // Near the end both values overshoot and are clamped by the calls below. With 25 items, 10
    // rows and the top at 10, top becomes 19 and is held to 15, while the selection asked for is
    // 29 and becomes 24.
    const int32_t top = mTop + mVisibleRows - 1;
    SetTopIndex(top);
    Select(top + mVisibleRows, true);
    return true;
}

// Scrolls by the least amount that brings the row in. With 10 rows and the top at 0, item 12 moves
// the top to 3 and appears as the last row; an item above the view becomes the first.
void cJXListBoxWindow::ScrollToShow(int32_t index) {
    if (index < mTop)
        SetTopIndex(index);
    else if (index > mTop + mVisibleRows - 1)
        SetTopIndex(index - mVisibleRows + 1);
    UpdateScrollRange();
    InvalidateWithAncestors();
}

// The match is exact, so case matters, and the search starts from the top each time. Typing the
// same letter again stays on the first match.
bool cJXListBoxWindow::SelectByFirstChar(char character) {
    for (size_t i = 0; i < mItems.size(); ++i) {
        if (!mItems[i].empty() && mItems[i][0] == character) {
            Select(static_cast<int32_t>(i), true);
            return true;
        }
    }
    return false;
}

// Returns false even after a match, so the character still counts as unused. While the list holds
// the mouse, typed characters do not move the selection.
bool cJXListBoxWindow::OnTypedChar(char character) {
    if (!HoldsCapture())
        SelectByFirstChar(character);
    return false;
}

void cJXListBoxWindow::SetTopIndex(int32_t index) {
    mTop = index;
    // The last page stays full: with 25 items and 10 rows the top goes no further than 15.
    if (mVisibleRows < GetCount() && mTop > GetCount() - mVisibleRows)
        mTop = GetCount() - mVisibleRows;
    if (mTop < 0)
        mTop = 0;
    // The bar must learn the new top here, because Paint reads mTop back from it and would
    // otherwise undo the change.
    UpdateScrollRange();
    InvalidateWithAncestors();
}

// With clamp, a point above or below the list counts as its nearest edge, and blank space under
// the items gives the last item. Without it, that blank space gives -1. The horizontal position is
// ignored.
int32_t cJXListBoxWindow::ItemFromPoint(int32_t, int32_t y, bool clamp) {
    if (mItems.empty())
        return -1;
    if (clamp)
        y = std::clamp(y, 0, std::max(0, GetHeight() - 1));
    const int32_t row = RowAt(y) + mTop;
    if (row < GetCount())
        return row;
    return clamp ? GetCount() - 1 : -1;
}

void cJXListBoxWindow::SortOnce() {
    if (mSortedOnce)
        return;
    mSortedOnce = true;
    Sort();
}

void cJXListBoxWindow::Sort() {
    // Sorting changes the indexes, so the selection is remembered by its text and looked up again
    // afterwards. Select then tells the owner, even if the index is the same.
    cQLString selected;
    const bool had = GetItemText(mSelected, &selected);
    if (mItems.size() > 1) {
        // The comparison is by character code, so capitals come before small letters: "Zoo" sorts
        // ahead of "apple". Equal texts keep their order.
        std::stable_sort(mItems.begin(), mItems.end(), [](const cQLString& a, const cQLString& b) {
            return static_cast<const std::string&>(a) < static_cast<const std::string&>(b);
        });
    }
    int32_t index = -1;
    if (had && FindItem(&index, selected))
        Select(index, true);
}

// ---- rows, size and scroll bar

void cJXListBoxWindow::UpdateRowCount() {
    // A row bitmap decides the row height ahead of the font. With neither, or with a height of
    // zero or less, it is 1, so the divisions by mRowHeight never meet a zero.
    if (mRowBitmap != nullptr)
        mRowHeight = mRowBitmap->GetHeight();
    else if (mFont != nullptr)
        mRowHeight = mFont->GetLineHeight();
    else
        mRowHeight = 1;
    if (mRowHeight <= 0)
        mRowHeight = 1;
    const int32_t height = GetDrawRect().bottom - GetDrawRect().top;
    // A frame takes one pixel at the top and one at the bottom. A framed list 102 high with rows
    // of 20 shows (102 - 2) / 20 = 5 rows; a part row is not counted.
    mVisibleRows = (mFramed ? height - 2 : height) / mRowHeight;
}

bool cJXListBoxWindow::FitHeightToRows() {
    const int32_t height = GetHeight();
    const int32_t rows = height / mRowHeight;
    // A framed list 105 high with rows of 20 has 5 rows and becomes 5 * 20 + 2 = 102 high.
    const int32_t fitted = rows * mRowHeight + (mFramed ? 2 : 0);
    if (fitted != height) {
        SetRectCoords(GetLeft(), GetTop(), GetRight(), GetTop() + fitted);
        // Set after SetRectCoords, which recounts the rows itself and would overwrite the value.
        mVisibleRows = rows;
    }
    PlaceScrollBar();
    UpdateScrollRange();
    InvalidateWithAncestors();
    return true;
}

// Makes the height match the number of items, within the parent's height and mMaxRows. Returns
// false without changing anything when the list is empty or already shows exactly as many rows as
// it has items.
bool cJXListBoxWindow::FitToItems() {
    const int32_t count = GetCount();
    const int32_t height = count * mRowHeight + (mFramed ? 2 : 0);
    if (count == mVisibleRows || count <= 0)
        return false;
    cIJXWin* parent = GetParent();
    int32_t room = parent != nullptr ? parent->GetHeight() : height;
    // With rows of 20, a frame and mMaxRows of 8, the room is at most 162. Twelve items would need
    // 242, so the list gets 162, shows 8 rows and scrolls.
    if (mMaxRows > 0)
        room = std::min(room, mMaxRows * mRowHeight + (mFramed ? 2 : 0));
    if (height <= room) {
        SetRectCoords(GetLeft(), GetTop(), GetRight(), GetTop() + height);
        mVisibleRows = count;
        SetTopIndex(0);
        RemoveScrollBars(true, false);
    } else {
        SetRectCoords(GetLeft(), GetTop(), GetRight(), GetTop() + room);
        mVisibleRows = room / mRowHeight;
        CreateScrollBars(true, false);
    }
    // The list may now reach past its parent's edge, so the finished rectangle is moved inside
    // once its size is known.
    if (parent != nullptr) {
        JXRect rect;
        GetRect(&rect);
        parent->FitRectInside(&rect, 0);
        SetRect(rect);
    }
    PlaceScrollBar();
    UpdateScrollRange();
    InvalidateWithAncestors();
    return true;
}

// Only the vertical bar is made here; the second argument is ignored, and an existing bar is kept.
bool cJXListBoxWindow::CreateScrollBars(bool vertical, bool) {
    if (vertical && mScrollBar == nullptr) {
        mScrollBar =
            static_cast<cJXWinScrollbar*>(GetWinCtrlMgr()->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
        AddChild(mScrollBar);
        PlaceScrollBar();
        UpdateScrollRange();
    }
    return true;
}

void cJXListBoxWindow::RemoveScrollBars(bool vertical, bool horizontal) {
    if (vertical && mScrollBar != nullptr) {
        // The bar is queued for destruction, and the pointer is cleared at once so that later
        // calls treat it as gone.
        QueueDestroy(mScrollBar);
        mScrollBar = nullptr;
    }
    if (horizontal && mHorizontalBar != nullptr) {
        QueueDestroy(mHorizontalBar);
        mHorizontalBar = nullptr;
    }
}

void cJXListBoxWindow::PlaceScrollBar() {
    if (mScrollBar == nullptr)
        return;
    const int32_t w = GetWidth();
    const int32_t h = GetHeight();
    const int32_t s = mScrollBar->GetWidth();
    mScrollBar->SetRect(mFramed ? JXRect{w - s, 1, w - 1, h - 1} : JXRect{w + 1 - s, 0, w, h});
}

void cJXListBoxWindow::UpdateScrollRange() {
    // Before any whole row fits, the count is zero and the division below would fail.
    if (mScrollBar == nullptr || mVisibleRows == 0)
        return;
    // The highest top index: 25 items in 10 rows give 15. When everything fits it is 0 and the bar
    // has nowhere to move.
    const int32_t most = std::max(0, GetCount() - mVisibleRows);
    mScrollBar->SetMin(0);
    mScrollBar->SetMax(most);
    mScrollBar->SetSteps(static_cast<uint32_t>(most), static_cast<uint32_t>(GetCount() / mVisibleRows + 1));
    mScrollBar->SetValue(mTop);
}

// The list takes ownership and deletes the bitmap on replacement or destruction. Passing the one
// it already holds does not delete it.
void cJXListBoxWindow::SetRowBitmap(cIJXBuffer* bitmap) {
    if (mRowBitmapOwned && mRowBitmap != bitmap)
        delete mRowBitmap;
    mRowBitmap = bitmap;
    mRowBitmapOwned = true;
}

void cJXListBoxWindow::SetFrameBitmap(cIJXBuffer* bitmap) {
    if (mFrameBitmapOwned && mFrameBitmap != bitmap)
        delete mFrameBitmap;
    mFrameBitmap = bitmap;
    mFrameBitmapOwned = true;
}

// A font set here is borrowed: the caller keeps it and must let it outlive its use by the list.
// Row height is not recounted here; that happens in UpdateRowCount, at creation or a resize, for
// example.
void cJXListBoxWindow::SetFont(cJXFont* font) {
    if (font != mFont)
        ReleaseOwnedFont();
    mFont = font;
    mFontOwned = false;
}

cJXFont* cJXListBoxWindow::MakeFont(int32_t face, int32_t size, uint32_t style) {
    ReleaseOwnedFont();
    mFont = TakeControlFont(face, size, style);
    // If no font could be had, mFont stays null and nothing is owned; Create then tries the
    // default font.
    mFontOwned = mFont != nullptr;
    return mFont;
}

// ---- window

bool cJXListBoxWindow::Create() {
    if (IsCreated())
        return true;
    if (mFont == nullptr) {
        // A row bitmap 24 high leads to a font of size 18.
        const int32_t size = mRowBitmap != nullptr ? mRowBitmap->GetHeight() - kRowFontInset : kJXControlFontSize;
        mFont = TakeControlFont(kJXControlFontFace, size, 0);
        mFontOwned = mFont != nullptr;
    }
    // Zero stands for a colour not set, so a colour value of 0 is replaced by the default here.
    // The same holds for the background kept in the user value.
    if (mSelectionColor == 0)
        mSelectionColor = MakeColor(151, 162, 152);
    if (GetUserValue() == 0)
        SetUserValue(MakeColor(118, 118, 118));
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    if (mPopup) {
        // FitToItems works in whole rows, so the row height has to be known first.
        UpdateRowCount();
        FitToItems();
        if (mSelected >= 0)
            ScrollToShow(mSelected);
        if (mHasOpeningPress) {
            // Worked out after fitting and scrolling, because both can change which item lies
            // under the opening press. OnMouseMove and OnMouseUpL compare against this item.
            mOpenedOver = ItemAtLocal(mOpeningX - GetLeft(), mOpeningY - GetTop());
            mReleaseChooses = false;
        }
        if (gWinMgr != nullptr)
            gWinMgr->SetCaptureWindow(this);
        if (mFrameBitmap == nullptr) {
            mFrameBitmap = look->GetBitmap(kLookBitmapListBoxB);
            // Bitmaps from the control manager are shared, so the list must not delete them.
            mFrameBitmapOwned = false;
        }
    } else if (mRowBitmap == nullptr) {
        mRowBitmap = look->GetBitmap(kLookBitmapListBoxA);
        mRowBitmapOwned = false;
    }
    // The row bitmap may just have been set, which changes the row height from the font's to the
    // bitmap's.
    UpdateRowCount();
    return cJXWin::Create();
}

bool cJXListBoxWindow::Destroy() {
    if (!IsCreated())
        return true;
    if (mFrameBitmapOwned)
        delete mFrameBitmap;
    if (mRowBitmapOwned)
        delete mRowBitmap;
    mFrameBitmap = nullptr;
    mRowBitmap = nullptr;
    // Null pointers marked as owned are harmless to delete, and creating the list again sets the
    // flags afresh when it borrows bitmaps.
    mFrameBitmapOwned = true;
    mRowBitmapOwned = true;
    ReleaseOwnedFont();
    return cJXWin::Destroy();
}

void cJXListBoxWindow::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    cJXWin::SetRectCoords(left, top, right, bottom);
    // The row count is taken from the draw rectangle, so the base class must set the new bounds
    // first.
    UpdateRowCount();
}

bool cJXListBoxWindow::Paint() {
    // The bar may have moved since the last paint, so its value decides which rows are drawn.
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    // The scroll bar let go of the mouse (its release repaints the pop-up): the pop-up holds it again,
    // so that a click outside still ends it.
    if (mScrollBarPressed && gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == nullptr) {
        mScrollBarPressed = false;
        gWinMgr->SetCaptureWindow(this);
    }
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    if (mRowBitmap != nullptr) {
        if (buffer->LockColor(kJXLockBlit)) {
            buffer->TileBlit(mRowBitmap, *mRowBitmap->GetBoundsRef(), d, 0, 0);
            buffer->UnlockColor(kJXLockBlit);
        }
    } else if (buffer->LockColor(kJXLockFill)) {
        buffer->FillAll(GetUserValue(), &d);
        buffer->UnlockColor(kJXLockFill);
    }
    if (mPopup && mFrameBitmap != nullptr) {
        if (!buffer->LockColor(kJXLockBlit))
            return false;
        buffer->FrameBlit(mFrameBitmap, kPopupFrameCell, d, false);
        buffer->UnlockColor(kJXLockBlit);
    }
    auto* plain = dynamic_cast<cJXBuffer*>(buffer);
    // The tint goes on before the text so that it does not cover it. It needs a cJXBuffer; with
    // another kind of buffer the rows are drawn without a highlight.
    if (mSelected > -1 && IsRowVisible(mSelected) && plain != nullptr && buffer->LockColor(kJXLockFill)) {
        // With the top at 5 and rows of 20, selected item 7 is tinted from 40 pixels below the
        // upper edge.
        const int32_t top = d.top + (mSelected - mTop) * mRowHeight;
        plain->TintRect(mSelectionColor, JXRect{d.left + 1, top, d.right - 1, std::min(top + mRowHeight, d.bottom)},
                        kSelectionAlpha);
        buffer->UnlockColor(kJXLockFill);
    }
    if (mFont != nullptr) {
        const int32_t width = d.right - d.left;
        for (int32_t row = 0; row < mVisibleRows && mTop + row < GetCount(); ++row) {
            const cQLString& item = mItems[static_cast<size_t>(mTop + row)];
            const int32_t top = d.top + row * mRowHeight;
            const JXRect rect{d.left + 1, top, d.right - 2, std::min(top + mRowHeight, d.bottom)};
            const auto length = static_cast<int32_t>(item.GetLength());
            mFont->DrawTextInRect(buffer, rect, item.GetData(), mFont->FitChars(item.GetData(), length, width));
        }
    }
    if (mFramed && buffer->LockColor(kJXLockLine)) {
        buffer->FrameRect(d, 0, 1);
        buffer->UnlockColor(kJXLockLine);
    }
    return true;
}

bool cJXListBoxWindow::OnKeyDown(uint32_t key, uint32_t modifiers) {
    // A plain list with the button held down uses no keys; an open pop-up handles them in
    // PopupKey.
    if (HoldsCapture())
        return mPopup && PopupKey(key, modifiers);
    // These keys tell the owner of each move. Those it does not use fall through to the switch,
    // where Up and Down move the selection silently.
    if (mKeysTellSelection && !mPopup && MoveByKey(key, modifiers))
        return true;
    switch (key) {
        case VK_ESCAPE:
            if (gWinMgr != nullptr)
                gWinMgr->EndModalByKey(this, -1);
            return true;
        case VK_DOWN:
            SelectNext();
            return true;
        case VK_UP:
            SelectPrevious();
            return true;
        case VK_PRIOR:
            PageUp();
            return true;
        case VK_NEXT:
            PageDown();
            return true;
        case VK_RETURN:
            Select(mSelected, true);
            // False lets Enter go on as an unused key after the owner has been told of the
            // selection.
            return false;
        default:
            return false;
    }
}

int32_t cJXListBoxWindow::KeyTarget(uint32_t key, uint32_t modifiers) {
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    // A letter that begins no item leaves the selection where it is.
    return JXListKeyTarget(
        key, modifiers, JXListKeyPlace{mSelected, mTop, mVisibleRows, GetCount()},
        [this](int32_t index) -> std::string { return mItems[static_cast<size_t>(index)]; }, mSelected);
}

// The keys of a list whose owner follows its selection: Down, Up, Page Down, Page Up, Home, End and a
// letter or digit move it, and a move is told at once, as a click's is. False for any other key.
bool cJXListBoxWindow::MoveByKey(uint32_t key, uint32_t modifiers) {
    // A key that belongs to the list but leads nowhere new, such as Down on the last item, is
    // still used up, but the owner hears nothing.
    const int32_t target = KeyTarget(key, modifiers);
    if (target == kNoKeyTarget)
        return false;
    if (target != mSelected)
        Select(target, true);
    return true;
}

// An open drop-down: the keys move the highlight, Enter chooses it and Escape closes the list with
// nothing chosen.
bool cJXListBoxWindow::PopupKey(uint32_t key, uint32_t modifiers) {
    if (gWinMgr == nullptr)
        return false;
    if (key == VK_ESCAPE || key == VK_RETURN) {
        // A second Escape pressed at once cancels the dialog under the closed list.
        gWinMgr->EndModalByKey(this, key == VK_RETURN ? mSelected : -1);
        return true;
    }
    const int32_t target = KeyTarget(key, modifiers);
    if (target == kNoKeyTarget)
        return false;
    // Passing true would end the modal state on the first arrow key.
    Select(target, false);
    // Select returns early for a pop-up without asking for a repaint, so the new highlight is
    // requested here.
    InvalidateWithAncestors();
    return true;
}

bool cJXListBoxWindow::OnNotify(uintptr_t code, uintptr_t parameter) {
    if (code == kJXNotifyValue && mScrollBar != nullptr &&
        parameter == reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(mScrollBar)))
        mTop = mScrollBar->GetValue();
    return cJXWin::OnNotify(code, parameter);
}

bool cJXListBoxWindow::OnWheel(int32_t delta, uint32_t) {
    // The rows shown are those the scroll bar scrolled to, painted or not yet.
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    const int32_t rows = mWheel.Take(delta);
    if (rows != 0)
        SetTopIndex(mTop - rows);
    return true;
}

bool cJXListBoxWindow::IsDoubleClick(int32_t row, int32_t x, int32_t y) {
    return mPresses.Press(row, x, y);
}

bool cJXListBoxWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    if (gWinMgr == nullptr)
        return false;
    const bool outside = x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight();
    if (mPopup && mScrollBar != nullptr && HoldsCapture() && !outside) {
        // The pop-up holds the mouse, so its scroll bar hears nothing of its own: a press on it is handed
        // over, with the mouse, until the bar lets go.
        JXRect bar{};
        mScrollBar->GetRect(&bar);
        // The bar's rectangle is in the list's coordinates, and its own handler expects a point
        // measured from its corner. With the bar at left 184, a press at 190 arrives as 6.
        if (x >= bar.left && x < bar.right && y >= bar.top && y < bar.bottom) {
            gWinMgr->ReleaseCaptureWindow(this);
            mScrollBarPressed = true;
            mScrollBar->OnMouseDownL(x - bar.left, y - bar.top, 0);
            InvalidateWithAncestors();
            return true;
        }
    }
    if (HoldsCapture() && outside)
        gWinMgr->PostEvent(kJXEventEndModal, Param(this), static_cast<LPARAM>(-1));
    // A fresh press inside an open list makes its release a choice, whatever row the list was
    // opened over.
    mReleaseChooses = true;
    gWinMgr->SetCaptureWindow(this);
    mScrollBarPressed = false;
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    const int32_t row = RowAt(y);
    // The press only highlights the row; the owner is told at the release.
    if (row + mTop < GetCount())
        Select(row + mTop, false);
    const bool onItem = !outside && row + mTop < GetCount();
    cIJXWin* owner = GetOwner();
    // IsDoubleClick stands first so that each press reaching this line is recorded, even for a
    // pop-up or a list without an owner. A press on no item is recorded as -1.
    if (IsDoubleClick(onItem ? row + mTop : -1, x, y) && !mPopup && owner != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(JXMessage{kJXEventNotify, kJXNotifyDoubleClick, Param(this), 0});
    return true;
}

// Returns -1 both for a point off the list and for blank space below the last item.
int32_t cJXListBoxWindow::ItemAtLocal(int32_t x, int32_t y) {
    if (!HitTestLocal(x, y))
        return -1;
    const int32_t item = mTop + RowAt(y);
    return item < GetCount() ? item : -1;
}

bool cJXListBoxWindow::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    // The rows shown are those the scroll bar scrolled to, painted or not yet.
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    // Leaving the starting row once is enough. If the list opened over row 3, moving to row 4 and
    // back to 3 makes a release on 3 choose it.
    if (mPopup && !mReleaseChooses && ItemAtLocal(x, y) != mOpenedOver)
        mReleaseChooses = true;
    if (HoldsCapture() && mPopup && HitTestLocal(x, y)) {
        const int32_t row = mTop + RowAt(y);
        // The highlight follows the pointer without a notification, which would close the list.
        // Blank space below the items keeps the last highlight.
        if (row != mSelected && row < GetCount())
            Select(row, false);
    }
    return true;
}

bool cJXListBoxWindow::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    if (!HoldsCapture())
        return true;
    // An open drop-down chooses where the button comes up over it: the release of the click that
    // opened it (over its box) leaves it open on the row it showed chosen.
    if (mPopup && !HitTestLocal(x, y))
        return true;
    // Nor does the release of the press that opened it over the list, on the row it opened over.
    if (mPopup && !mReleaseChooses && ItemAtLocal(x, y) == mOpenedOver)
        return true;
    // For a plain list this is where a click is told, even if the button comes up outside it. For
    // a pop-up it posts the choice that ends the modal state.
    if (mSelected >= 0)
        Select(mSelected, true);
    // Ends the hold taken at the press. A pop-up does not give up the mouse here, since it holds
    // it for as long as it is open.
    if (!mPopup)
        gWinMgr->ReleaseCaptureWindow(this);
    return true;
}

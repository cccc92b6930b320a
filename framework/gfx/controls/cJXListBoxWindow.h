// The game-drawn list box: text items with one selection, chosen by keys and mouse, scrolled by a
// vertical scroll bar it makes and removes itself, and sortable. Embedded on a dialog it tells its owner
// of selections at once (notification 6); as a pop-up (the combo box's drop-down) it holds the mouse
// capture, follows the pointer, fits its height to its items and ends its own modal run with the chosen
// index, or -1 for Escape or a click outside; its keys move the highlight (Up, Down, the page keys,
// Home, End, a letter) and Enter chooses it. The wheel scrolls either. An embedded list tells its owner
// of a double click on a row (notification 24): a second press on the same row within the host's
// double-click time and kDoubleClickDistance pixels of the first.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLString.h"
#include "framework/gfx/JXWheel.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/controls/JXDoubleClick.h"
#include "framework/gfx/controls/cIJXListBoxWindow.h"

class cJXWinScrollbar;

class cJXListBoxWindow : public cJXWin, public cIJXListBoxWindow {
public:
    // How far (in either direction) the second press of a double click may be from the first.
    static constexpr int32_t kDoubleClickDistance = JXDoubleClick::kDistance;

    explicit cJXListBoxWindow(bool popup);
    cJXListBoxWindow(int32_t left, int32_t top, int32_t width, int32_t height, bool popup);
    ~cJXListBoxWindow() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXWin::AddRef(); }
    uint32_t Release() override { return cJXWin::Release(); }

    bool RemoveItem(int32_t index) override;
    bool RemoveItemByText(const cQLString& text) override;
    void RemoveAll() override;
    bool InsertItem(const cQLString& text, int32_t index) override;
    bool FitHeightToRows() override;
    bool Select(int32_t index, bool notify) override;
    int32_t GetSelection() override { return mSelected; }
    void SortOnce() override;
    void Sort() override;
    bool SelectPrevious() override;
    bool SelectNext() override;
    bool ScrollToTop() override;
    bool ScrollToBottom() override;
    bool PageUp() override;
    bool PageDown() override;
    bool IsRowVisible(int32_t index) override { return mTop <= index && index < mTop + mVisibleRows; }
    void ScrollToShow(int32_t index) override;
    bool SelectByFirstChar(char character) override;
    void SetTopIndex(int32_t index) override;
    int32_t GetCount() override { return static_cast<int32_t>(mItems.size()); }
    int32_t GetRowHeight() override { return mRowHeight; }
    int32_t GetVisibleRows() override { return mVisibleRows; }
    int32_t GetTopIndex() override { return mTop; }
    int32_t ItemFromPoint(int32_t x, int32_t y, bool clamp) override;
    bool CreateScrollBars(bool vertical, bool horizontal) override;
    void RemoveScrollBars(bool vertical, bool horizontal) override;
    void SetRowBitmap(cIJXBuffer* bitmap) override;
    void SetFont(cJXFont* font) override;
    cJXFont* MakeFont(int32_t face, int32_t size, uint32_t style) override;
    void SetSelectionColor(uint32_t color) override { mSelectionColor = color; }
    bool FitToItems() override;
    bool GetItemText(int32_t index, cQLString* text) override;
    bool FindItem(int32_t* index, const cQLString& text) override;
    void SetFramed(bool framed) override { mFramed = framed; }

    bool SetItemText(int32_t index, const cQLString& text);
    // Index kJXListEnd or past the end: the last; negative: the first.
    bool ReplaceItem(const cQLString& text, int32_t index);
    // A typed character selects the first item starting with it, unless the list holds the capture.
    bool OnTypedChar(char character);
    // The pop-up's frame; the list box takes it.
    void SetFrameBitmap(cIJXBuffer* bitmap);
    void UpdateRowCount();
    bool GetItemPtr(int32_t index, const cQLString** text);
    bool RemoveItemAt(int32_t index);
    bool InsertItemAt(int32_t index, const cQLString& text);
    void UpdateScrollRange();
    void PlaceScrollBar();

    bool Create() override;
    bool Destroy() override;
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    bool Paint() override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    // The rows follow the scroll bar at once (a wheel turned over it); the notice goes on to the parent.
    bool OnNotify(uintptr_t code, uintptr_t parameter) override;
    // Scrolls kJXWheelRows rows a notch; the selection stays.
    bool OnWheel(int32_t delta, uint32_t flags) override;

    bool IsPopup() const { return mPopup; }
    // A pop-up opened by a press at (x, y) of its parent: kept inside its parent it may open over that
    // point, and the press's release there chooses nothing; a release chooses once the pointer has been
    // on another row (or off the list), or after a press in the list.
    void SetOpeningPress(int32_t x, int32_t y) {
        mOpeningX = x;
        mOpeningY = y;
        mHasOpeningPress = true;
    }
    // An embedded list whose owner follows the selection as a Windows list box's does: the arrow keys,
    // the page keys, Home, End and letters move it and tell the owner at once. Off: the keys only move it
    // (Down, Up, Page Up) as the game's lists do.
    void SetKeysTellSelection(bool on) { mKeysTellSelection = on; }
    // A pop-up shows at most this many rows, scrolling the rest (0: as many as its parent holds).
    void SetMaxRows(int32_t rows) { mMaxRows = rows; }
    cJXFont* GetFont() const { return mFont; }
    cJXWinScrollbar* GetScrollBar() const { return mScrollBar; }
    uint32_t GetSelectionColor() const { return mSelectionColor; }

private:
    bool HoldsCapture();
    // The row under a local height, from the top row.
    int32_t RowAt(int32_t y) const { return (mFramed ? y - 1 : y) / mRowHeight; }
    // The item under a local point, -1 off the list or past its items.
    int32_t ItemAtLocal(int32_t x, int32_t y);
    void ReleaseOwnedFont();
    // Whether a press on `row` at (x, y) completes a double click; remembers the press for the next.
    bool IsDoubleClick(int32_t row, int32_t x, int32_t y);

    // The item a key moves the selection to (Down, Up, Page Down, Page Up, Home, End, a letter or digit);
    // kNoKeyTarget for any other key.
    int32_t KeyTarget(uint32_t key, uint32_t modifiers);
    bool MoveByKey(uint32_t key, uint32_t modifiers);
    bool PopupKey(uint32_t key, uint32_t modifiers);
    JXWheelRows mWheel;
    std::vector<cQLString> mItems;
    uint32_t mSelectionColor = 0;
    cJXFont* mFont = nullptr;
    int32_t mSelected = -1;
    int32_t mVisibleRows = 0;
    int32_t mTop = 0;
    int32_t mRowHeight = 10;
    bool mSortedOnce = false;
    cJXWinScrollbar* mScrollBar = nullptr;
    cIJXWin* mHorizontalBar = nullptr;
    bool mFontOwned = false;
    bool mFramed = false;
    bool mPopup;
    bool mKeysTellSelection = false;
    int32_t mMaxRows = 0;
    // A pop-up's scroll bar holds the mouse for a press on it; the pop-up takes it back afterwards.
    bool mScrollBarPressed = false;
    // SetOpeningPress's point, the item that lay under it when the pop-up opened, and whether a release
    // now chooses.
    int32_t mOpeningX = 0;
    int32_t mOpeningY = 0;
    bool mHasOpeningPress = false;
    int32_t mOpenedOver = -1;
    bool mReleaseChooses = true;
    cIJXBuffer* mFrameBitmap = nullptr;
    bool mFrameBitmapOwned = true;
    cIJXBuffer* mRowBitmap = nullptr;
    bool mRowBitmapOwned = true;
    // The last press that may begin a double click (row -1: none).
    JXDoubleClick mPresses;
};

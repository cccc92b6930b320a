// A list box as its users see it: text items with one selection, scrolled by a vertical scroll bar that
// comes and goes with the number of items. Index arguments take kJXListEnd as "the end" where said.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cIJXBuffer;
class cJXFont;
class cQLString;

// The index that stands for "the end" where an index argument takes it.
constexpr int32_t kJXListEnd = -2;

class cIJXListBoxWindow : public cIJXUnknown {
public:
    // False past the end.
    virtual bool RemoveItem(int32_t index) = 0;
    virtual bool RemoveItemByText(const cQLString& text) = 0;
    virtual void RemoveAll() = 0;
    // kJXListEnd or past the end appends; a selected item stays selected (and the owner hears of it).
    virtual bool InsertItem(const cQLString& text, int32_t index) = 0;
    virtual bool FitHeightToRows() = 0;
    // Clamped to the items (-1 clears); with notify the owner hears (a pop-up ends its run instead).
    virtual bool Select(int32_t index, bool notify) = 0;
    virtual int32_t GetSelection() = 0;
    virtual void SortOnce() = 0;
    // By text in ascending byte order, keeping the selected text selected.
    virtual void Sort() = 0;
    virtual bool SelectPrevious() = 0;
    virtual bool SelectNext() = 0;
    virtual bool ScrollToTop() = 0;
    virtual bool ScrollToBottom() = 0;
    virtual bool PageUp() = 0;
    virtual bool PageDown() = 0;
    virtual bool IsRowVisible(int32_t index) = 0;
    virtual void ScrollToShow(int32_t index) = 0;
    virtual bool SelectByFirstChar(char character) = 0;
    virtual void SetTopIndex(int32_t index) = 0;
    virtual int32_t GetCount() = 0;
    virtual int32_t GetRowHeight() = 0;
    virtual int32_t GetVisibleRows() = 0;
    virtual int32_t GetTopIndex() = 0;
    // The item at a local height; -1 below the items unless clamped.
    virtual int32_t ItemFromPoint(int32_t x, int32_t y, bool clamp) = 0;
    virtual bool CreateScrollBars(bool vertical, bool horizontal) = 0;
    virtual void RemoveScrollBars(bool vertical, bool horizontal) = 0;
    // The list box takes the bitmap.
    virtual void SetRowBitmap(cIJXBuffer* bitmap) = 0;
    // A font the list box borrows.
    virtual void SetFont(cJXFont* font) = 0;
    // A font of the font system the list box hands back itself.
    virtual cJXFont* MakeFont(int32_t face, int32_t size, uint32_t style) = 0;
    virtual void SetSelectionColor(uint32_t color) = 0;
    // A pop-up's height fitted to its items, or to its parent with a scroll bar.
    virtual bool FitToItems() = 0;
    virtual bool GetItemText(int32_t index, cQLString* text) = 0;
    virtual bool FindItem(int32_t* index, const cQLString& text) = 0;
    virtual void SetFramed(bool framed) = 0;

protected:
    ~cIJXListBoxWindow() = default;
};

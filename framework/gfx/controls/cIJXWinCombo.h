// A drop-down selection box as its users see it: ordered item texts and one selection. Its twin, the
// pie box, answers its own interface id with the same slots.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/gfx/controls/cIJXListBoxWindow.h"

class cJXFont;
class cQLString;

class cIJXWinCombo : public cIJXUnknown {
public:
    // A font the box borrows (the edit field keeps the one it was made with).
    virtual void SetFont(cJXFont* font) = 0;
    // False past the end; a selection left past the end is cleared.
    virtual bool RemoveItem(int32_t index) = 0;
    virtual bool RemoveItemByText(const cQLString& text) = 0;
    // The edit field's text stays.
    virtual void RemoveAll() = 0;
    // 0 the front, kJXListEnd or past the end appends, another index goes before that item.
    virtual bool InsertItem(const cQLString& text, int32_t position) = 0;
    // The item's text goes into the edit field; false out of range.
    virtual bool Select(int32_t index, bool notify) = 0;
    virtual int32_t GetSelection() = 0;
    virtual bool GetItemText(int32_t index, cQLString* text) = 0;
    virtual bool FindItem(int32_t* index, const cQLString& text) = 0;

protected:
    ~cIJXWinCombo() = default;
};

using cIJXWinPie = cIJXWinCombo;

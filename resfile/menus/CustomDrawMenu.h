// A pop-up menu whose items the program draws: each item asks the menu for its size and draws itself
// through the toolbox port when the window procedure passes on WM_MEASUREITEM and WM_DRAWITEM.
#pragma once

#include "resfile/menus/MenuWrap.h"

class CustomDrawMenu : public MenuWrap {
public:
    static constexpr int16_t kItemSide = 20;

    explicit CustomDrawMenu(ConstPStr title);

    // An item drawn by the program; its command is its place (1, 2, ...).
    void AppendCustomItem();

    // By default: erases the rectangle, draws its diagonal from the top-left corner and frames it when
    // selected.
    virtual void DrawItem(int16_t item, const MacRect* rect, bool selected);
    // By default 20 x 20, moved right by item x 20.
    virtual void MeasureItem(int16_t item, MacRect* out);
};

// For the window procedure: true when the record was for a drawn menu item and was handled.
bool HandleMenuDrawItem(const DRAWITEMSTRUCT* record);
bool HandleMenuMeasureItem(MEASUREITEMSTRUCT* record);

// A menu bar in the plain look: the titles of a menu's pop-ups in a row. A press on a title opens its
// pop-up below it (the host's pop-up menu, run over the tree of the bar's host window). Just before, the
// owner hears kJXNotifyMenuOpening (at once), so it can set the items up; the chosen command reaches it
// as notice kJXNotifyMenuCommand. The menu is not owned.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/gfx/cJXWin.h"
#include "host/Menus.h"

class cJXFont;

class cJXMenuBar : public cJXWin {
public:
    static constexpr int32_t kHeight = 20;
    static constexpr int32_t kTitlePadding = 8;

    cJXMenuBar(HMENU menu, HWND hostWindow, cJXFont* font);

    void SetMenu(HMENU menu);
    HMENU GetMenu() const { return mMenu; }
    // The bar is drawn again (after the menu changed).
    void Redraw();
    // The title rectangles, in bar coordinates, one per item of the menu.
    std::vector<JXRect> TitleRects() const;
    // Opens the pop-up of title `index` and answers the chosen command (0: none); the owner is told.
    UINT OpenTitle(int32_t index);

    bool Paint() override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;

private:
    HMENU mMenu;
    HWND mHostWindow;
    cJXFont* mFont;
};

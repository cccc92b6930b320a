// The host's pop-up menus drawn by the game's window system: an open pop-up and the submenus opened
// from it, run modally over the root while frames keep being drawn. A click on a command ends the run
// with the command; Escape at the top level or a click outside every open menu ends it with 0. The
// owner window hears WM_MENUSELECT as a command is highlighted and when the menu closes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/gfx/cJXWin.h"
#include "host/Menus.h"

class cJXFont;

class cJXPopupMenu : public cJXWin {
public:
    struct Item {
        UINT position;
        UINT state;  // GetMenuState: type and state flags
        UINT id;
        ULONG_PTR data;
        JXRect rect;      // root coordinates
        bool columnLine;  // a line before this item's column (MF_MENUBARBREAK)
    };
    struct Level {
        HMENU menu;
        JXRect box;
        std::vector<Item> items;
        int32_t selected = -1;
    };

    static constexpr int32_t kBorder = 2;
    static constexpr int32_t kTextInset = 18;  // room for the check mark on the left, the arrow on the right
    static constexpr int32_t kSeparatorHeight = 7;
    static constexpr int32_t kRowPadding = 4;
    static constexpr int32_t kShortcutGap = 24;  // between a label and its shortcut

    // `owner` answers WM_MEASUREITEM and WM_DRAWITEM for items the program draws (may be null).
    cJXPopupMenu(HMENU menu, HWND owner);
    ~cJXPopupMenu() override;

    // Lays out the top level with its corner at (x, y) of the root, kept inside the root.
    void Open(int32_t x, int32_t y);
    // Runs over `root` (null: the game's) until a choice: the command, or 0.
    UINT Run(cIJXWin* root = nullptr);

    bool Paint() override;
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;

    const std::vector<Level>& GetLevels() const { return mLevels; }

private:
    void OpenLevel(HMENU menu, int32_t x, int32_t y, const JXRect* besides);
    // The deepest open level and item under a point of the root; false outside every level.
    bool HitTest(int32_t x, int32_t y, int32_t* level, int32_t* item) const;
    // The level and item under a point of the root, {-1, -1} outside every level.
    std::pair<int32_t, int32_t> ItemAt(int32_t x, int32_t y) const;
    void Select(int32_t level, int32_t item);
    void CloseLevelsAfter(int32_t level);
    void End(UINT command);
    static bool Selectable(const Item& item);
    static bool IsCommand(const Item& item);
    void DrawLevel(cIJXBuffer* buffer, const Level& level, int32_t dx, int32_t dy);
    void DrawOwnerItem(cIJXBuffer* buffer, const Level& level, const Item& item, bool selected, int32_t dx, int32_t dy);
    cJXFont* FontIn(uint16_t color);

    HMENU mMenu;
    HWND mOwner;
    std::vector<Level> mLevels;
    cJXFont* mFont = nullptr;     // for measuring
    std::vector<cJXFont*> mInks;  // the fonts taken for drawing, in colours
    bool mEnded = false;
    // What lay under the point the menu opened at, and whether a release now chooses: once the pointer
    // has moved off it, or a press was made in the menu.
    std::pair<int32_t, int32_t> mOpenedOver{-1, -1};
    bool mReleaseChooses = false;
};

// Installs the tracker that answers TrackPopupMenu with a cJXPopupMenu (done when the window manager
// starts).
void InstallPopupMenuTracker();

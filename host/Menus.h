// Menus: pop-up menus and menu bars as the program builds them (items of text, separators, submenus,
// column breaks and items the program draws), and a pop-up shown at a point that answers the chosen
// command. The model is the same under both back ends; the pop-up is drawn in the game's own window
// system by the tracker the framework installs, so scripted input answers it when headless.
#pragma once

#include <cstdint>

#include "host/Gdi.h"
#include "host/Win32Types.h"

struct HMENU__;
using HMENU = HMENU__*;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;

// AppendMenuA and the item flags GetMenuState answers.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// Item states and the parts of MENUITEMINFOA that SetMenuItemInfoA and GetMenuItemInfoA take.
constexpr UINT MFS_ENABLED = 0x0000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_CHECKED = 0x0008;
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;

struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;  // MF_STRING, MF_SEPARATOR, MF_OWNERDRAW, with MF_MENUBARBREAK or MF_MENUBREAK
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    void* hbmpChecked;
    void* hbmpUnchecked;
    ULONG_PTR dwItemData;
    char* dwTypeData;  // the text; GetMenuItemInfoA fills up to cch - 1 characters and sets cch
    UINT cch;
};

// Records the owner window gets for items the program draws (WM_MEASUREITEM, WM_DRAWITEM).
constexpr UINT ODT_MENU = 1;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HMENU hwndItem;  // the menu, for menu items
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};

// The message a pop-up's owner hears as the highlight moves: wParam holds the highlighted item's command
// in the low word and its MF_ flags in the high word, lParam its menu; a high word of 0xFFFF with
// lParam 0 says the menu closed.
constexpr UINT WM_MENUSELECT = 0x011F;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

HMENU CreatePopupMenu();
HMENU CreateMenu();
// MF_POPUP: `idOrSubmenu` is the submenu, refused (FALSE) when it is this menu or holds it, so no menu
// is ever its own ancestor. MF_OWNERDRAW: `item` is the item data. Otherwise `item` is the text.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const char* item);
// By command the item is searched in submenus too; by position only in this menu.
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
// The item's state and type flags (MF_...); 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies at most maxCount - 1 characters and a terminator; the length copied, 0 for no such item.
int GetMenuStringA(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags);
// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);
// 0xFFFFFFFF for a submenu item or a position past the end.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// Takes the item out; a submenu it held stays a menu.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// Destroys the menu and every submenu it holds, at any depth; a stale handle answers FALSE.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// Shows the pop-up with its top-left corner at (x, y) in screen coordinates and runs until an item is
// chosen or the menu is dismissed (Escape, or a click outside every open menu); frames keep being
// drawn meanwhile. Answers the chosen command, 0 when none.
// The command is only answered, not also posted to `owner` as WM_COMMAND, so nothing is left queued for
// the owner to run a second time.
UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);

namespace host {

// Draws and runs an open pop-up menu: the framework's window system installs one at start-up.
class MenuTracker {
public:
    // (x, y) in client coordinates of `owner`. Items drawn by the program are measured and drawn
    // through WM_MEASUREITEM and WM_DRAWITEM sent to `owner`.
    virtual UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner) = 0;

protected:
    ~MenuTracker() = default;
};

// Null removes it; without a tracker TrackPopupMenu answers 0 at once.
void InstallMenuTracker(MenuTracker* tracker);
MenuTracker* InstalledMenuTracker();
// Menus not yet destroyed (for tests that check nothing leaks).
int32_t LiveMenuCount();

}  // namespace host

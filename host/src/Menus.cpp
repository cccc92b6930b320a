/*
 * Keeps menus as plain data in one process-wide table and answers the Win32 menu calls from it;
 * nothing is drawn here. A handle is a table key, and items refer to submenus by handle, so a
 * destroyed submenu is simply not found at the next lookup. Items are found by position within one
 * menu, or by command id through its submenus as well. TrackPopupMenu passes the menu on to the
 * installed tracker.
 */
#include "host/Menus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Windows.h"

namespace {

struct MenuItem {
    UINT type = MF_STRING;  // MF_STRING, MF_SEPARATOR or MF_OWNERDRAW, with the break flags
    UINT state = MFS_ENABLED;
    UINT id = 0;
    HMENU submenu = nullptr;
    ULONG_PTR data = 0;
    std::string text;
};

struct Menu {
    bool bar = false;
    std::vector<MenuItem> items;
};

// The type bits kept from a caller's flags. MF_STRING is 0, so a text item is one without the
// separator and owner-draw bits.
constexpr UINT kTypeFlags = MF_SEPARATOR | MF_OWNERDRAW | MF_MENUBARBREAK | MF_MENUBREAK;
constexpr UINT kNoItem = 0xFFFFFFFF;

// Handles are never reused, so a stale one can never reach a newer menu.
struct MenuTable {
    std::map<uintptr_t, Menu> menus;
    uintptr_t next = 0x10000;
    host::MenuTracker* tracker = nullptr;
};

MenuTable& Table() {
    static MenuTable table;
    return table;
}

// The pointer stays good while other menus are added, as map nodes don't move, but not past the
// menu's own erase.
Menu* Find(HMENU handle) {
    auto& menus = Table().menus;
    const auto it = menus.find(reinterpret_cast<uintptr_t>(handle));
    return it == menus.end() ? nullptr : &it->second;
}

HMENU Create(bool bar) {
    MenuTable& table = Table();
    // The first menu gets 0x10000, the next 0x10010.
    const uintptr_t key = table.next;
    table.next += 0x10;
    table.menus[key].bar = bar;
    return reinterpret_cast<HMENU>(key);
}

// True when `target` is `menu` or is held by it at any depth.
bool Holds(HMENU menu, HMENU target, std::set<HMENU>* seen) {
    if (menu == target)
        return true;
    const Menu* m = Find(menu);
    // A menu seen before was already searched without success, so one shared by several items is
    // walked once.
    if (m == nullptr || !seen->insert(menu).second)
        return false;
    for (const MenuItem& item : m->items) {
        if (item.submenu != nullptr && Holds(item.submenu, target, seen))
            return true;
    }
    return false;
}

struct Found {
    Menu* menu;
    size_t index;
};

// A menu's own items are tried before its submenus: if id 5 stands both in the menu and in a
// submenu listed above it, the menu's own item wins. Items that open a submenu don't match by
// command. The menu is returned with the index so that RemoveMenu can erase from the right one.
Found FindByCommand(HMENU handle, UINT command, std::set<HMENU>* seen) {
    Menu* menu = Find(handle);
    if (menu == nullptr || !seen->insert(handle).second)
        return {nullptr, 0};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (menu->items[i].submenu == nullptr && menu->items[i].id == command)
            return {menu, i};
    }
    for (const MenuItem& item : menu->items) {
        if (item.submenu != nullptr) {
            const Found found = FindByCommand(item.submenu, command, seen);
            if (found.menu != nullptr)
                return found;
        }
    }
    return {nullptr, 0};
}

// The pointer goes into the menu's vector, so adding or removing items there can invalidate it.
MenuItem* FindItem(HMENU handle, UINT item, bool byPosition) {
    if (byPosition) {
        Menu* menu = Find(handle);
        if (menu == nullptr || item >= menu->items.size())
            return nullptr;
        return &menu->items[item];
    }
    std::set<HMENU> seen;
    const Found found = FindByCommand(handle, item, &seen);
    return found.menu == nullptr ? nullptr : &found.menu->items[found.index];
}

}  // namespace

HMENU CreatePopupMenu() {
    return Create(false);
}

HMENU CreateMenu() {
    return Create(true);
}

// A popup item keeps id 0 and takes its submenu from `idOrSubmenu`; it is refused when that menu
// isn't live or already leads back to `menu`. With A holding B, appending A to B fails because
// Holds finds B inside A.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const char* item) {
    Menu* m = Find(menu);
    if (m == nullptr)
        return FALSE;
    MenuItem added;
    added.type = flags & kTypeFlags;
    added.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if ((flags & MF_POPUP) != 0) {
        const auto submenu = reinterpret_cast<HMENU>(idOrSubmenu);
        std::set<HMENU> seen;
        // A menu holding itself would be drawn and destroyed without end.
        if (Find(submenu) == nullptr || Holds(submenu, menu, &seen))
            return FALSE;
        added.submenu = submenu;
    } else {
        added.id = static_cast<UINT>(idOrSubmenu);
    }
    // For an owner-drawn item `item` is the caller's data, so it must not be read as a string.
    if ((flags & MF_OWNERDRAW) != 0)
        added.data = reinterpret_cast<ULONG_PTR>(item);
    else if ((flags & MF_SEPARATOR) == 0 && item != nullptr)
        added.text = item;
    Find(menu)->items.push_back(std::move(added));
    return TRUE;
}

// Changes just the fields whose mask bits are set. The submenu can't be changed here, which leaves
// AppendMenuA as the one place that must guard against cycles.
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
    MenuItem* target = info != nullptr ? FindItem(menu, item, byPosition != FALSE) : nullptr;
    if (target == nullptr)
        return FALSE;
    if ((info->fMask & MIIM_FTYPE) != 0)
        target->type = info->fType & kTypeFlags;
    if ((info->fMask & MIIM_STATE) != 0)
        target->state = info->fState;
    if ((info->fMask & MIIM_ID) != 0)
        target->id = info->wID;
    if ((info->fMask & MIIM_DATA) != 0)
        target->data = info->dwItemData;
    if ((info->fMask & MIIM_STRING) != 0)
        target->text = info->dwTypeData != nullptr ? info->dwTypeData : "";
    return TRUE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
    const MenuItem* source = info != nullptr ? FindItem(menu, item, byPosition != FALSE) : nullptr;
    if (source == nullptr)
        return FALSE;
    if ((info->fMask & MIIM_FTYPE) != 0)
        info->fType = source->type;
    if ((info->fMask & MIIM_STATE) != 0)
        info->fState = source->state;
    if ((info->fMask & MIIM_ID) != 0)
        info->wID = source->id;
    if ((info->fMask & MIIM_SUBMENU) != 0)
        info->hSubMenu = source->submenu;
    if ((info->fMask & MIIM_DATA) != 0)
        info->dwItemData = source->data;
    // `cch` comes in as the buffer size with its terminator and goes out as the full text length:
    // for "Options" and 4, the buffer gets "Opt" and `cch` becomes 7. A null buffer asks for the
    // length alone.
    if ((info->fMask & MIIM_STRING) != 0) {
        if (info->dwTypeData != nullptr && info->cch > 0) {
            const size_t count = std::min<size_t>(source->text.size(), info->cch - 1);
            std::memcpy(info->dwTypeData, source->text.data(), count);
            info->dwTypeData[count] = 0;
        }
        info->cch = static_cast<UINT>(source->text.size());
    }
    return TRUE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuItem* found = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (found == nullptr)
        return kNoItem;
    return found->state | found->type | (found->submenu != nullptr ? MF_POPUP : 0);
}

// Gives the number of characters copied, without the terminator: "Options" with `maxCount` 4 gives
// "Opt" and 3.
int GetMenuStringA(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
    const MenuItem* found = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (found == nullptr || buffer == nullptr || maxCount <= 0)
        return 0;
    const size_t count = std::min<size_t>(found->text.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(buffer, found->text.data(), count);
    buffer[count] = 0;
    return static_cast<int>(count);
}

int GetMenuItemCount(HMENU menu) {
    const Menu* m = Find(menu);
    return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

// An item that opens a submenu answers like a missing one.
UINT GetMenuItemID(HMENU menu, int position) {
    const MenuItem* found = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), true);
    return found == nullptr || found->submenu != nullptr ? kNoItem : found->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuItem* found = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), true);
    return found == nullptr ? nullptr : found->submenu;
}

// Only the item goes; a submenu it opened stays live until destroyed. Such an item can be removed
// by position only.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    if ((flags & MF_BYPOSITION) != 0) {
        Menu* m = Find(menu);
        if (m == nullptr || item >= m->items.size())
            return FALSE;
        m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(item));
        return TRUE;
    }
    std::set<HMENU> seen;
    const Found found = FindByCommand(menu, item, &seen);
    if (found.menu == nullptr)
        return FALSE;
    found.menu->items.erase(found.menu->items.begin() + static_cast<std::ptrdiff_t>(found.index));
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    Menu* m = Find(menu);
    if (m == nullptr)
        return FALSE;
    // The handles are copied first because erasing the menu frees its items, and `m` with them.
    std::vector<HMENU> submenus;
    for (const MenuItem& item : m->items) {
        if (item.submenu != nullptr)
            submenus.push_back(item.submenu);
    }
    Table().menus.erase(reinterpret_cast<uintptr_t>(menu));
    // Submenus already destroyed on their own answer FALSE here and are skipped.
    for (HMENU submenu : submenus)
        (void)DestroyMenu(submenu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return Find(menu) != nullptr ? TRUE : FALSE;
}

UINT TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    host::MenuTracker* tracker = Table().tracker;
    if (tracker == nullptr || Find(menu) == nullptr)
        return 0;
    // The tracker gets client coordinates of the owner; without an owner the point is passed as
    // given.
    POINT point{x, y};
    if (owner != nullptr)
        ScreenToClient(owner, &point);
    return tracker->Track(menu, flags, point.x, point.y, owner);
}

namespace host {

// The tracker isn't owned: it must outlive its use here, and installing null makes TrackPopupMenu
// answer 0.
void InstallMenuTracker(MenuTracker* tracker) {
    Table().tracker = tracker;
}

MenuTracker* InstalledMenuTracker() {
    return Table().tracker;
}

// Counts menus not yet destroyed, including popups removed from their parents.
int32_t LiveMenuCount() {
    return static_cast<int32_t>(Table().menus.size());
}

}  // namespace host

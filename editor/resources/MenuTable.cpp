/*
 * Turns a table of pop-ups into a host menu bar, filling each submenu before it is attached.
 */
#include "editor/resources/MenuTable.h"

HMENU BuildMenuBar(const std::vector<MenuTablePopup>& popups) {
    HMENU bar = CreateMenu();
    for (const MenuTablePopup& popup : popups) {
        HMENU sub = CreatePopupMenu();
        for (const MenuTableItem& item : popup.items) {
            // Command 0 is tested first, so a separator's text, grayed and checked values are
            // ignored.
            if (item.command == 0)
                AppendMenuA(sub, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuA(sub, MF_STRING | (item.grayed ? MF_GRAYED : 0) | (item.checked ? MF_CHECKED : 0),
                            item.command, item.text);
        }
        // With MF_POPUP the third argument is the submenu's handle, not a command id, hence the
        // cast.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), popup.title);
    }
    return bar;
}

// A menu bar written as a table of pop-ups and their items, made into a host menu on demand.
#pragma once

#include <cstdint>
#include <vector>

#include "host/Menus.h"

struct MenuTableItem {
    uint32_t command;  // 0: a separator
    const char* text;
    bool grayed = false;
    bool checked = false;
};

struct MenuTablePopup {
    const char* title;
    std::vector<MenuTableItem> items;
};

// A new host menu bar with a submenu for each pop-up; the caller destroys it.
HMENU BuildMenuBar(const std::vector<MenuTablePopup>& popups);

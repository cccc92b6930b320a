// A menu item's text as the menus show it: "&Open...\tCtrl+O" is the label "Open..." with its 'O'
// underlined (the key that chooses it) and the shortcut "Ctrl+O" drawn apart at the right; "&&" shows one
// '&'.
#pragma once

#include <cstdint>
#include <string>

struct MenuItemText {
    std::string label;
    // The position in `label` of the underlined character; -1 for none.
    int32_t underlined = -1;
    std::string shortcut;
};

MenuItemText SplitMenuItemText(const char* text, int32_t length);

// The stored menu resources: 'MENU' (a menu's title and items, as the Mac kept them) and 'MBAR' (the ids
// of a menu bar's menus), their swap routines and readers that never read past the resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resfile/base/TypeCode.h"

constexpr uint32_t kMenuResType = TypeCode("MENU");
constexpr uint32_t kMenuBarResType = TypeCode("MBAR");
// String sets standing in for a missing 'MENU' (its items) or 'MBAR' (its menus' ids).
constexpr uint32_t kMenuStringsResType = TypeCode("MSTR");
constexpr uint32_t kMenuBarStringsResType = TypeCode("MBST");

// A key equivalent that marks a hierarchical item: its mark character is the submenu's id.
constexpr uint8_t kMenuHierarchicalKey = 0x1B;
// The Mac's ellipsis character, written "..." in item texts.
constexpr uint8_t kMacEllipsis = 0xC9;

// Menu id, width, height, procedure id and enable flags before the title.
constexpr int32_t kMenuHeaderSize = 14;

struct MenuResourceItem {
    std::string text;
    uint8_t icon;
    uint8_t key;
    uint8_t mark;
    uint8_t style;
};

struct MenuResource {
    int16_t id;
    std::string title;
    std::vector<MenuResourceItem> items;
};

// Turns the 16-bit words at offsets 0 and 6 of a 'MENU'.
void MenuSwapProc(void* data, int32_t size);
// Turns an 'MBAR''s count and each id that lies inside the resource.
void MenuBarSwapProc(void* data, int32_t size);

// Native order (after the swap). False, with the reason, when the resource ends before its header,
// its title, an item or the zero length byte that ends the items.
bool ReadMenuResource(const uint8_t* data, int32_t size, MenuResource* out, std::string* reason);
// False when the count is negative or names more ids than the resource holds.
bool ReadMenuBarResource(const uint8_t* data, int32_t size, std::vector<int16_t>* ids, std::string* reason);

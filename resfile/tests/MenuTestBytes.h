// Menu resources as the Mac tools stored them (big-endian), for the menu tests and the fuzz corpus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MenuItemBytes {
    std::string text;
    uint8_t key = 0;
    uint8_t mark = 0;
};

// Builds a header of 14 bytes (id, eight zeros, four 0xFF), then the title and the items. A title
// and an item's text each have one length byte, so they hold at most 255 characters.
// MenuBytes(128, "File", {{"Open"}}) gives 14 + 5 + 9 + 1 = 29 bytes.
inline std::vector<uint8_t> MenuBytes(int16_t id, const std::string& title, const std::vector<MenuItemBytes>& items) {
    std::vector<uint8_t> b{
        static_cast<uint8_t>(id >> 8),     static_cast<uint8_t>(id), 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
        static_cast<uint8_t>(title.size())};
    b.insert(b.end(), title.begin(), title.end());
    for (const MenuItemBytes& item : items) {
        b.push_back(static_cast<uint8_t>(item.text.size()));
        b.insert(b.end(), item.text.begin(), item.text.end());
        b.insert(b.end(), {0, item.key, item.mark, 0});
    }
    // A zero length ends the items, so an item with empty text would end them early.
    b.push_back(0);
    return b;
}

inline std::vector<uint8_t> MenuBarBytes(int16_t count, const std::vector<int16_t>& ids) {
    std::vector<uint8_t> b{static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
    for (int16_t id : ids)
        b.insert(b.end(), {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)});
    return b;
}

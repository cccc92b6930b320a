// The menu items of 'MENU' resources (menu id, 1-based item) tied to the command codes of the
// Commander broadcast, both ways. A row of menu id -2 marks a run: the items from the row before it
// upwards take consecutive codes up to the marker's code.
#pragma once

#include <cstdint>

struct MenuCommandRow {
    int16_t menu;
    int16_t item;
    int16_t command;
};

constexpr int16_t kMenuTableEnd = -1;
constexpr int16_t kMenuTableRun = -2;

// 54 rows and the end row.
extern const MenuCommandRow kMenuCommandTable[55];

// 0 when no row answers.
int16_t MenuItemToCommand(int16_t menu, int16_t item);
int16_t CommandToMenuItem(int16_t command, int16_t* menu, int16_t* item);

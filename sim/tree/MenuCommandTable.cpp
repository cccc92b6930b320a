/*
 * Translates between menu items and command codes with one table, searched from the top in both
 * directions. A plain row ties one item to one command. A run row extends the row before it to a
 * whole range, in which items and commands rise together. The end row stops both searches, so it
 * must stay last, and a run row must directly follow its first row.
 */
#include "sim/tree/MenuCommandTable.h"

#include "sim/tree/CommandCodes.h"

namespace {

// Speeds 0-4 give codes 189-193.
constexpr int16_t Speed(int16_t speed) {
    return static_cast<int16_t>(kCmdSpeedChanged + speed);
}

constexpr int16_t View(int16_t n) {
    return static_cast<int16_t>(kCmdViewToggle + n);
}

}  // namespace

// The 132/17 row stands twice, as the menus were laid out; the first answers.
const MenuCommandRow kMenuCommandTable[55] = {
    {128, 1, kCmdMenu128Item1},
    {129, 1, kCmdResetSimulator},
    {129, 2, kCmdMenu129Item2},
    {129, 3, kCmdMenu129Item3},
    {129, 5, kCmdMenu129Item5},
    {130, 1, Speed(0)},
    {130, 2, Speed(1)},
    {130, 3, Speed(2)},
    {130, 4, Speed(3)},
    {130, 12, Speed(4)},
    {130, 6, kCmdMenu130Item6},
    {130, 7, kCmdMenu130Item7},
    {130, 8, kCmdMenu130Item8},
    {130, 9, kCmdMenu130Item9},
    {130, 10, kCmdToggleWholePlotFamily},
    {130, 11, kCmdMenu130Item11},
    {135, 1, kCmdCloseAllTracesItem},
    {135, 2, kCmdMenu135Item2},
    {135, 3, kCmdMenu135Item3},
    {135, 4, kCmdTraceSimulationObjects},
    {135, 6, kCmdTracerMenuItem},
    {134, 25, kCmdMenu134Item25},
    {134, 11, kCmdTerrainRenderer},
    {kMenuTableRun, 0, kCmdMenu134Item43},
    {134, 7, kCmdToggleTerrainDrawing},
    {134, 8, kCmdToggleTerrainOverlay},
    {134, 9, kCmdToggleFlatTilesOnly},
    {134, 1, View(0)},
    {134, 2, View(1)},
    {134, 3, View(2)},
    {134, 4, View(3)},
    {134, 5, View(4)},
    {131, 1, kCmdFlattenTerrain},
    {131, 2, kCmdRaiseHills},
    {131, 3, kCmdFillGround4},
    {131, 4, kCmdFillGround0},
    {131, 5, kCmdRandomizeGround},
    {132, 1, kCmdMenu132Item1},
    {256, 1, kCmdMenu256Item1},
    {256, 2, kCmdMenu256Item2},
    {256, 3, kCmdMenu256Item3},
    {132, 17, kCmdFamilyDebug},
    {132, 17, kCmdFamilyDebug},
    {132, 20, kCmdMenu132Item20},
    {132, 21, kCmdMenu132Item21},
    {132, 22, kCmdMenu132Item22},
    {132, 23, kCmdFirstPickerMode},
    {132, 24, kCmdSecondPickerMode},
    {132, 25, kCmdMenu132Item25},
    {132, 100, kCmdGroundTuningDot},
    {132, 101, kCmdGroundTuningComma},
    {132, 102, kCmdDumpRoomStatistics},
    {132, 103, kCmdGroundTuningSlash},
    {132, 26, kCmdMenu132Item26},
    {kMenuTableEnd, 0, 0},
};

// Returns 0 for an item that no row covers. The first match wins: item 25 of menu 134 has its own
// row ahead of the run that also spans it, so it gives 231 and not the run's 163. Moving that row
// below the run would change the answer.
int16_t MenuItemToCommand(int16_t menu, int16_t item) {
    for (const MenuCommandRow* row = kMenuCommandTable; row->menu != kMenuTableEnd; ++row) {
        if (row->menu == menu && row->item == item)
            return row->command;
        // The second test keeps row[-1] inside the table.
        if (row->menu == kMenuTableRun && row != kMenuCommandTable) {
            const MenuCommandRow& first = row[-1];
            // The run from 149 to 181 spans 32, so it covers items 11 to 43 of menu 134. Item 13
            // gives 149 + (13 - 11) = 151.
            const int span = row->command - first.command;
            if (first.menu == menu && item >= first.item && item <= first.item + span)
                return static_cast<int16_t>(first.command + (item - first.item));
        }
    }
    return 0;
}

// Returns 1 and fills both outputs on a match; otherwise returns 0 and leaves them untouched, so
// callers must test the result first.
int16_t CommandToMenuItem(int16_t command, int16_t* menu, int16_t* item) {
    for (const MenuCommandRow* row = kMenuCommandTable; row->menu != kMenuTableEnd; ++row) {
        if (row->menu == kMenuTableRun) {
            if (row == kMenuCommandTable)
                continue;
            const MenuCommandRow& first = row[-1];
            // Command 151 lies 2 past the run's start and gives item 11 + 2 = 13. The start
            // itself, 149, has already matched its plain row.
            if (command >= first.command && command <= row->command) {
                *menu = first.menu;
                *item = static_cast<int16_t>(first.item + (command - first.command));
                return 1;
            }
        } else if (row->command == command) {
            *menu = row->menu;
            *item = row->item;
            return 1;
        }
    }
    return 0;
}

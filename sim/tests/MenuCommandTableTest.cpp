/*
 * Checks the lookup from menu item to command and back, first with fixed pairs and then by walking
 * kMenuCommandTable up to its end marker. Both directions must agree on the command, and a failed
 * lookup shows as 0.
 */
#include <gtest/gtest.h>

#include "sim/tree/CommandCodes.h"
#include "sim/tree/MenuCommandTable.h"

namespace {

TEST(MenuCommandTable, MenuItemsGiveTheirCommands) {
    // In menu 134 the items 11, 20 and 43 all give the item plus 138. Item 25 would give 163 by
    // that rule, but its own row wins with 231; item 44 is past the run and gives 0.
    const struct {
        int16_t menu, item, command;
    } cases[] = {
        {134, 11, 149}, {134, 20, 158},  {134, 43, 181},   {134, 44, 0},  {134, 25, 231},  // its own row first
        {130, 5, 0},    {130, 1, 189},   {130, 12, 193},   {134, 1, 194}, {134, 5, 198},  {128, 1, 212},
        {131, 3, 186},  {132, 17, 1003}, {132, 102, 1012}, {134, 10, 0},  {999, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuItemToCommand(c.menu, c.item), c.command) << c.menu << "/" << c.item;
}

TEST(MenuCommandTable, CommandsGiveTheirMenuItems) {
    const struct {
        int16_t command;
        bool found;
        int16_t menu, item;
    } cases[] = {
        {160, true, 134, 22},
        {1003, true, 132, 17},
        {800, true, 134, 9},
        {999, false, 0, 0},
        {149, true, 134, 11},
        {181, true, 134, 43},
        {kCmdSpeedChanged + 4, true, 130, 12},
        {kCmdResetSimulator, true, 129, 1},
    };
    for (const auto& c : cases) {
        int16_t menu = 0;
        int16_t item = 0;
        EXPECT_EQ(CommandToMenuItem(c.command, &menu, &item) != 0, c.found) << c.command;
        if (c.found) {
            EXPECT_EQ(menu, c.menu) << c.command;
            EXPECT_EQ(item, c.item) << c.command;
        }
    }
}

TEST(MenuCommandTable, EveryRowAnswersBothWays) {
    for (const MenuCommandRow* row = kMenuCommandTable; row->menu != kMenuTableEnd; ++row) {
        // The menu field of such a row holds a marker, not a menu, so it cannot be looked up
        // directly.
        if (row->menu == kMenuTableRun)
            continue;
        EXPECT_NE(MenuItemToCommand(row->menu, row->item), 0) << row->menu << "/" << row->item;
        int16_t menu = 0;
        int16_t item = 0;
        // Items may share a command, so the item found may differ from this row's; it only has to
        // lead back to the same command.
        ASSERT_TRUE(CommandToMenuItem(row->command, &menu, &item)) << row->command;
        EXPECT_EQ(MenuItemToCommand(menu, item), row->command) << row->command;
    }
}

}  // namespace

// The sample menu file as the game reads it: big-endian menus swapped on reading, a hierarchical item
// and its submenu, commands, a title, separators, the ellipsis and a second column from item texts, a
// menu bar of two menus, and the string sets standing in for missing menus.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/ContentFolder.h"
#include "resfile/files/ResFile.h"
#include "resfile/menus/MenuResource.h"
#include "resfile/menus/MenuWrap.h"

namespace {

std::string Text(HMENU menu, int position) {
    char text[256];
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

std::string Title(const MenuWrap& menu) {
    uint8_t title[256];
    menu.GetTitle(title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
}

class SampleMenusTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(file.Open("resrc/Menus", 0), 0); }
    void TearDown() override {
        MenuWrap::DeleteAll();
        EXPECT_EQ(file.Close(), 0);
    }

    ContentFolder folder;
    ResFile file;
};

TEST_F(SampleMenusTest, ThePeopleMenuHasItsSubmenuCommandsAndASecondColumn) {
    MenuWrap people(&file, kMenuResType, 128, nullptr);
    EXPECT_EQ(Title(people), "People");
    HMENU h = people.GetHandle();
    ASSERT_GT(GetMenuItemCount(h), 31);
    EXPECT_EQ(Text(h, 0), "Moods");
    HMENU moods = GetSubMenu(h, 0);
    ASSERT_NE(moods, nullptr);
    EXPECT_EQ(GetMenuItemCount(moods), 3);
    EXPECT_EQ(Title(*MenuWrap::FindMenuByHandle(moods)), "Moods");
    EXPECT_EQ(GetMenuItemID(h, 1), 5u);
    EXPECT_EQ(Text(h, 1), "Go Home");
    EXPECT_EQ(Text(h, 2), "Call a Friend...");
    EXPECT_EQ(GetMenuState(h, 3, MF_BYPOSITION), MF_SEPARATOR);
    for (int i = 0; i < GetMenuItemCount(h); ++i)
        EXPECT_EQ((GetMenuState(h, static_cast<UINT>(i), MF_BYPOSITION) & MF_MENUBARBREAK) != 0, i == 30) << i;
}

TEST_F(SampleMenusTest, TheMenuBarAndTheStringSetsBuildTheirMenus) {
    MenuWrap bar(&file, kMenuBarResType, 128, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar.GetHandle()), 2);
    EXPECT_EQ(Text(bar.GetHandle(), 1), "Objects");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar.GetHandle(), 1), 3), 40u);

    MenuWrap lists(&file, kMenuResType, 131, nullptr);
    EXPECT_EQ(Title(lists), "Lot lists");
    EXPECT_EQ(GetMenuItemCount(lists.GetHandle()), 4);
    EXPECT_EQ(GetMenuState(lists.GetHandle(), 2, MF_BYPOSITION), MF_SEPARATOR);

    MenuWrap debug(&file, kMenuBarResType, 132, nullptr);
    EXPECT_EQ(Title(debug), "Debug lists");
    ASSERT_EQ(GetMenuItemCount(debug.GetHandle()), 2);
    EXPECT_EQ(Text(debug.GetHandle(), 0), "Lot lists");
    EXPECT_EQ(Text(debug.GetHandle(), 1), "Moods");
}

}  // namespace

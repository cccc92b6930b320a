// Menu texts split into what is drawn: the label without its '&' marks, the underlined key, the shortcut.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/gfx/controls/MenuItemText.h"

TEST(MenuItemTextTest, MarksAreDroppedTheKeyIsUnderlinedAndTheShortcutGoesApart) {
    struct Case {
        const char* text;
        const char* label;
        int32_t underlined;
        const char* shortcut;
    };
    const Case cases[] = {
        {"&Open...\tCtrl+O", "Open...", 0, "Ctrl+O"},
        {"New &Object Browser", "New Object Browser", 4, ""},
        {"Res&&Edit", "Res&Edit", -1, ""},
        {"A&&B &C", "A&B C", 4, ""},
        {"&First &Second", "First Second", 0, ""},  // only the first mark counts
        {"Trailing&", "Trailing&", -1, ""},
        {"Tab&\tF1", "Tab&", -1, "F1"},
        {"\tCtrl+Z", "", -1, "Ctrl+Z"},
        {"", "", -1, ""},
    };
    for (const Case& c : cases) {
        const MenuItemText shown = SplitMenuItemText(c.text, static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_EQ(shown.label, c.label) << c.text;
        EXPECT_EQ(shown.underlined, c.underlined) << c.text;
        EXPECT_EQ(shown.shortcut, c.shortcut) << c.text;
    }
    // The length bounds the reading: nothing past it is taken.
    EXPECT_EQ(SplitMenuItemText("&Save\tCtrl+S", 3).label, "Sa");
}

// The menu model: items of each kind, changes by command, removal, submenus that may never hold their
// own ancestors, destruction through every level, and a pop-up that answers without queueing.
#include <gtest/gtest.h>

#include <string>

#include "host/Headless.h"
#include "host/Menus.h"
#include "host/Messages.h"

namespace {

std::string Text(HMENU menu, UINT item, UINT flags) {
    // The buffer holds 63 characters and the null; a longer title would come back cut.
    char buffer[64];
    GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

TEST(Menus, AppendsEveryKindOfItem) {
    // The count covers every live menu of the process, so the test measures the difference from
    // here and does not depend on menus made elsewhere.
    const int32_t before = host::LiveMenuCount();
    HMENU popup = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    int data = 0;
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING, 1, "Open"));
    ASSERT_TRUE(AppendMenuA(popup, MF_SEPARATOR, 2, "-"));
    // With MF_POPUP the id argument carries the submenu's handle. From then on the submenu belongs
    // to popup, which destroys it.
    ASSERT_TRUE(AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More"));
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING | MF_MENUBARBREAK, 4, "Next column"));
    // For an owner-drawn item the last argument is a plain data pointer instead of a title; it
    // comes back below as dwItemData.
    ASSERT_TRUE(AppendMenuA(popup, MF_OWNERDRAW, 5, reinterpret_cast<const char*>(&data)));
    ASSERT_EQ(GetMenuItemCount(popup), 5);
    EXPECT_EQ(Text(popup, 0, MF_BYPOSITION), "Open");
    EXPECT_EQ(Text(popup, 2, MF_BYPOSITION), "More");
    EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION), MF_POPUP);
    // MF_STRING is zero, so the column break is the only flag left to report.
    EXPECT_EQ(GetMenuState(popup, 3, MF_BYPOSITION), MF_MENUBARBREAK);
    EXPECT_EQ(GetSubMenu(popup, 2), sub);
    // An item that opens a submenu has no command of its own, and all ones says so.
    EXPECT_EQ(GetMenuItemID(popup, 2), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemID(popup, 4), 5u);
    MENUITEMINFOA info{};
    info.fMask = MIIM_DATA | MIIM_FTYPE;
    // FALSE makes 5 a command, not a position: the positions run from 0 to 4, so a look-up by
    // position would fail.
    ASSERT_TRUE(GetMenuItemInfoA(popup, 5, FALSE, &info));
    EXPECT_EQ(info.dwItemData, reinterpret_cast<ULONG_PTR>(&data));
    EXPECT_EQ(info.fType, MF_OWNERDRAW);
    EXPECT_EQ(host::LiveMenuCount(), before + 2);
    ASSERT_TRUE(DestroyMenu(popup));
    EXPECT_FALSE(IsMenu(sub));  // destroyed with its parent
    EXPECT_EQ(host::LiveMenuCount(), before);
}

// Every call names bar, but command 7 sits in sub, so each look-up has to go down into the
// submenus.
TEST(Menus, ChangesItemsByCommandThroughSubmenus) {
    HMENU bar = CreateMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 7, "Deep");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "File");
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // The new state must replace the old one, not add to it. MFS_ENABLED is zero and comes last,
    // so it has to clear the check mark set in the round before.
    const UINT states[] = {MFS_GRAYED, MFS_CHECKED, MFS_ENABLED};
    for (UINT state : states) {
        info.fState = state;
        ASSERT_TRUE(SetMenuItemInfoA(bar, 7, FALSE, &info));
        EXPECT_EQ(GetMenuState(bar, 7, MF_BYCOMMAND), state);
    }
    EXPECT_FALSE(SetMenuItemInfoA(bar, 8, FALSE, &info));
    EXPECT_EQ(GetMenuState(bar, 8, MF_BYCOMMAND), 0xFFFFFFFFu);
    char renamed[] = "Deeper";
    info.fMask = MIIM_STRING;
    info.dwTypeData = renamed;
    ASSERT_TRUE(SetMenuItemInfoA(bar, 7, FALSE, &info));
    EXPECT_EQ(Text(bar, 7, MF_BYCOMMAND), "Deeper");
    char small[4];
    // Four bytes hold three characters and the null, and the count leaves the null out.
    EXPECT_EQ(GetMenuStringA(bar, 7, small, sizeof small, MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, "Dee");
    DestroyMenu(bar);
}

TEST(Menus, RemovesByPositionKeepingSubmenus) {
    HMENU popup = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub");
    AppendMenuA(popup, MF_STRING, 2, "Two");
    // RemoveMenu only detaches the submenu, where DestroyMenu would take it along; that is why sub
    // is destroyed separately at the end.
    ASSERT_TRUE(RemoveMenu(popup, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(popup), 1);
    EXPECT_EQ(Text(popup, 0, MF_BYPOSITION), "Two");
    EXPECT_TRUE(IsMenu(sub));
    EXPECT_TRUE(RemoveMenu(popup, 0, MF_BYPOSITION));
    EXPECT_FALSE(RemoveMenu(popup, 0, MF_BYPOSITION));
    DestroyMenu(popup);
    DestroyMenu(sub);
}

TEST(Menus, NoMenuBecomesItsOwnAncestor) {
    HMENU a = CreatePopupMenu();
    HMENU b = CreatePopupMenu();
    HMENU c = CreatePopupMenu();
    EXPECT_FALSE(AppendMenuA(a, MF_POPUP, reinterpret_cast<UINT_PTR>(a), "Self"));
    ASSERT_TRUE(AppendMenuA(a, MF_POPUP, reinterpret_cast<UINT_PTR>(b), "B"));
    ASSERT_TRUE(AppendMenuA(b, MF_POPUP, reinterpret_cast<UINT_PTR>(c), "C"));
    // The chain is a, b, c by now, so a is two levels above c. Comparing only the direct parent
    // would let this loop through.
    EXPECT_FALSE(AppendMenuA(c, MF_POPUP, reinterpret_cast<UINT_PTR>(a), "Loop"));
    EXPECT_FALSE(AppendMenuA(a, MF_POPUP, 0x12345, "Not a menu"));
    EXPECT_EQ(GetMenuItemCount(c), 0);
    // A submenu destroyed on its own first leaves the parent's destruction unharmed.
    ASSERT_TRUE(DestroyMenu(c));
    ASSERT_TRUE(DestroyMenu(a));
    EXPECT_FALSE(IsMenu(b));
    // The handle died with the first call, so destroying it again fails.
    EXPECT_FALSE(DestroyMenu(a));
}

// Takes the place of an on-screen pop-up: it notes the menu and position it was given and returns
// the preset answer at once.
class RecordingTracker : public host::MenuTracker {
public:
    UINT Track(HMENU menu, UINT, int x, int y, HWND) override {
        seen = menu;
        seenX = x;
        seenY = y;
        return answer;
    }
    HMENU seen = nullptr;
    int seenX = 0, seenY = 0;
    UINT answer = 0;
};

TEST(Menus, TheTrackersAnswerIsTheCommandAndNothingIsQueued) {
    host::headless::Reset();
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 3, "Three");
    EXPECT_EQ(TrackPopupMenu(popup, TPM_LEFTBUTTON, 10, 20, 0, nullptr, nullptr), 0u);  // no tracker
    RecordingTracker tracker;
    // TrackPopupMenu gives 0 without a tracker, so the answer has to be another number to prove
    // that the tracker was asked.
    tracker.answer = 3;
    host::InstallMenuTracker(&tracker);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_LEFTBUTTON, 10, 20, 0, nullptr, nullptr), 3u);
    EXPECT_EQ(tracker.seen, popup);
    EXPECT_EQ(tracker.seenX, 10);
    EXPECT_EQ(tracker.seenY, 20);
    // The tracker is a local and was installed by its address, so it must be taken out before it
    // goes out of scope.
    host::InstallMenuTracker(nullptr);
    MSG msg;
    // Windows would post WM_COMMAND for a call without TPM_RETURNCMD; here the return value alone
    // carries the choice.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    DestroyMenu(popup);
}

}  // namespace

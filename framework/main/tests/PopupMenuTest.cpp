// The host's pop-up menus drawn by the window system: scripted clicks and keys choose, dismiss and open
// submenus inside the modal run, nothing is left queued afterwards, menus from resources answer their id
// and command, and items the program draws are measured and drawn through the owner window.
#include "framework/gfx/controls/cJXPopupMenu.h"

#include <gtest/gtest.h>

#include "framework/main/tests/ControlTestSupport.h"
#include "host/Menus.h"
#include "resfile/menus/CustomDrawMenu.h"
#include "resfile/menus/MenuResource.h"
#include "resfile/menus/MenuWrap.h"

namespace {

class PopupMenuTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        menu = CreatePopupMenu();
        sub = CreatePopupMenu();
        AppendMenuA(sub, MF_STRING, 21, "Walk");
        AppendMenuA(sub, MF_STRING, 22, "Run");
        AppendMenuA(menu, MF_STRING, 11, "Eat");
        AppendMenuA(menu, MF_STRING | MF_GRAYED, 12, "Sleep");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Move");
    }
    void TearDown() override {
        DestroyMenu(menu);
        ControlTest::TearDown();
    }

    // The layout the tracker gives the menu at (x, y): the same window, opened the same way.
    static std::vector<cJXPopupMenu::Level> LayoutAt(HMENU shown, int32_t x, int32_t y, int32_t openItem = -1) {
        cJXPopupMenu probe(shown, nullptr);
        probe.SetRect(JXRect{0, 0, 640, 480});
        probe.Open(x, y);
        if (openItem >= 0) {
            const JXRect& r = probe.GetLevels()[0].items[static_cast<size_t>(openItem)].rect;
            probe.OnMouseMove(r.left + 4, r.top + 2, 0);
        }
        return probe.GetLevels();
    }
    static JXPoint Centre(const cJXPopupMenu::Item& item) {
        return JXPoint{(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
    }
    static UINT Track(HMENU shown) { return TrackPopupMenu(shown, TPM_LEFTBUTTON, 100, 80, 0, nullptr, nullptr); }

    HMENU menu = nullptr;
    HMENU sub = nullptr;
};

TEST_F(PopupMenuTest, AClickOnACommandAnswersItAndLeavesNothingQueued) {
    ASSERT_NE(host::InstalledMenuTracker(), nullptr);
    const auto levels = LayoutAt(menu, 100, 80);
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].items.size(), 4u);
    EXPECT_EQ(levels[0].box.left, 100);
    EXPECT_EQ(levels[0].box.top, 80);
    const JXPoint eat = Centre(levels[0].items[0]);
    QueueMove(eat.x, eat.y, false);
    QueueClick(eat.x, eat.y);
    EXPECT_EQ(Track(menu), 11u);
    EXPECT_TRUE(NothingQueued());
}

TEST_F(PopupMenuTest, EscapeOrAClickOutsideDismissesWithNoCommand) {
    const auto levels = LayoutAt(menu, 100, 80);
    const JXPoint sleep = Centre(levels[0].items[1]);
    const JXPoint separator = Centre(levels[0].items[2]);
    const struct Case {
        const char* what;
        std::function<void()> queue;
    } cases[] = {
        {"Escape", [] { QueueKey(VK_ESCAPE); }},
        {"a click outside", [] { QueueClick(20, 20); }},
        {"a grayed item, then Escape",
         [&] {
             QueueClick(sleep.x, sleep.y);
             QueueKey(VK_ESCAPE);
         }},
        {"a separator, then outside",
         [&] {
             QueueClick(separator.x, separator.y);
             QueueClick(600, 400);
         }},
    };
    for (const Case& c : cases) {
        c.queue();
        EXPECT_EQ(Track(menu), 0u) << c.what;
        EXPECT_TRUE(NothingQueued()) << c.what;
    }
}

TEST_F(PopupMenuTest, ASubmenuOpensOverItsItemAndAnswersItsCommands) {
    const auto levels = LayoutAt(menu, 100, 80, 3);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].box.left, levels[0].box.right - cJXPopupMenu::kBorder);
    const JXPoint move = Centre(levels[0].items[3]);
    const JXPoint run = Centre(levels[1].items[1]);
    QueueMove(move.x, move.y, false);
    QueueMove(run.x, run.y, false);
    QueueClick(run.x, run.y);
    EXPECT_EQ(Track(menu), 22u);
    // By keys: down to the submenu's item, right into it, down, Enter.
    QueueKey(VK_UP);
    QueueKey(VK_RIGHT);
    QueueKey(VK_DOWN);
    QueueKey(VK_RETURN);
    EXPECT_EQ(Track(menu), 21u);
    // Escape in a submenu closes only it.
    QueueKey(VK_UP);
    QueueKey(VK_RIGHT);
    QueueKey(VK_ESCAPE);
    QueueKey(VK_UP);  // past the separator and the grayed item, to Eat
    QueueKey(VK_RETURN);
    EXPECT_EQ(Track(menu), 11u);
}

// A menu kept inside the root opens over the point it was asked at, near the corner: the release of the
// press that opened it, there, chooses nothing; a release after a move onto a command chooses it, and so
// does a later click.
TEST_F(PopupMenuTest, TheOpeningPressReleaseChoosesOnlyACommandMovedOnto) {
    HMENU corner = CreatePopupMenu();
    AppendMenuA(corner, MF_STRING, 31, "Eat");
    AppendMenuA(corner, MF_STRING, 32, "Drink");
    const auto levels = LayoutAt(corner, 630, 470);
    ASSERT_EQ(levels.size(), 1u);
    const JXPoint eat = Centre(levels[0].items[0]);
    const JXPoint drink = Centre(levels[0].items[1]);
    const auto release = [](JXPoint at) {
        host::headless::QueueInput(MSG{gMainWindowHandle, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y), 0});
    };
    // Asked at Drink's centre, the menu lies where it was laid out, Drink under the point.
    const auto track = [&] { return TrackPopupMenu(corner, TPM_LEFTBUTTON, drink.x, drink.y, 0, nullptr, nullptr); };
    ASSERT_EQ(LayoutAt(corner, drink.x, drink.y)[0].box.left, levels[0].box.left);
    release(drink);
    QueueKey(VK_ESCAPE);
    EXPECT_EQ(track(), 0u);
    QueueMove(eat.x, eat.y, true);
    release(eat);
    EXPECT_EQ(track(), 31u);
    release(drink);
    QueueClick(drink.x, drink.y);
    EXPECT_EQ(track(), 32u);
    EXPECT_TRUE(NothingQueued());
    DestroyMenu(corner);
}

TEST_F(PopupMenuTest, MenusFromResourcesAnswerTheirIdAndCommand) {
    MenuWrap wrap(nullptr, kMenuResType, 0, nullptr);
    wrap.AppendItemC("First");
    wrap.AppendItemC("[[itemnum=9]]Ninth");
    const auto levels = LayoutAt(wrap.GetHandle(), 50, 60);
    const JXPoint ninth = Centre(levels[0].items[1]);
    QueueClick(ninth.x, ninth.y);
    int16_t id = -1, command = -1;
    wrap.PopUpSelect(MacPoint{60, 50}, &id, &command);
    EXPECT_EQ(id, wrap.GetID());
    EXPECT_EQ(command, 9);
    QueueKey(VK_ESCAPE);
    wrap.PopUpSelect(MacPoint{60, 50}, &id, &command);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(command, 0);
    EXPECT_TRUE(NothingQueued());
}

LRESULT DrawingOwnerProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_MEASUREITEM)
        return HandleMenuMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    if (message == WM_DRAWITEM)
        return HandleMenuDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    return 0;
}

TEST_F(PopupMenuTest, ItemsTheProgramDrawsAreMeasuredAndDrawnThroughTheOwner) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DrawingOwnerProc;
    wc.lpszClassName = "PopupMenuOwner";
    RegisterClassA(&wc);
    HWND owner = CreateWindowExA(0, "PopupMenuOwner", "", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    CustomDrawMenu drawn(nullptr);
    drawn.AppendCustomItem();
    drawn.AppendCustomItem();
    ASSERT_TRUE(root->UseOwnBuffer(true));
    cIJXBuffer* buffer = root->GetOwnBuffer();
    auto* popup = new cJXPopupMenu(drawn.GetHandle(), owner);
    popup->SetRect(JXRect{0, 0, 640, 480});
    ASSERT_TRUE(root->AddChild(popup));
    popup->Open(200, 100);
    const auto& items = popup->GetLevels()[0].items;
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.rect.right - item.rect.left, 20);
        EXPECT_EQ(item.rect.bottom - item.rect.top, 20);
    }
    const JXRect second = items[1].rect;
    popup->OnMouseMove(second.left + 10, second.top + 5, 0);
    root->Draw(true);
    const uint16_t black = buffer->MakeColor(0, 0, 0);
    // Erasing paints the menu's own background, as inside its border.
    const JXRect& box = popup->GetLevels()[0].box;
    const uint16_t erased = buffer->GetPixel(box.left + 1, box.top + 1);
    EXPECT_NE(erased, black);
    const JXRect first = items[0].rect;
    // The first item: erased, its diagonal drawn, not framed; the second, selected, framed.
    EXPECT_EQ(buffer->GetPixel(first.left, first.top), black);
    EXPECT_EQ(buffer->GetPixel(first.left + 10, first.top + 10), black);
    EXPECT_EQ(buffer->GetPixel(first.right - 1, first.top), erased);
    EXPECT_EQ(buffer->GetPixel(first.left + 15, first.top + 3), erased);
    EXPECT_EQ(buffer->GetPixel(second.right - 1, second.top), black);
    EXPECT_EQ(buffer->GetPixel(second.left, second.bottom - 1), black);
    gWinMgr->DestroyWindow(popup);
    DestroyWindow(owner);
    UnregisterClassA("PopupMenuOwner", nullptr);
}

}  // namespace

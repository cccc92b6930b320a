// The list box: inserting and removing around the selection, clamping, paging, sorting, its scroll bar
// coming and going, keys and mouse, the pop-up's modal run, and the dialog's factory.
#include "framework/gfx/controls/cJXListBoxWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cIJXListBoxWindow.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

// Counts the selection notifications of its list boxes.
class ListPanel : public cJXWin {
public:
    // The two codes are tested apart and the second argument is ignored. It answers true for every
    // code, including those it doesn't count.
    bool OnNotify(uintptr_t code, uintptr_t) override {
        if (code == kJXNotifyListSelection)
            ++selections;
        if (code == kJXNotifyDoubleClick)
            ++doubleClicks;
        return true;
    }
    // Both counters only go up here, so a test sets them back to 0 just before the part it
    // measures.
    int selections = 0;
    int doubleClicks = 0;
};

class ListBoxTest : public ControlTest {
protected:
    // The row height in pixels. It sizes the row bitmap and the list's rectangle, and turns a row
    // number into a mouse position, so all three must use this same value.
    static constexpr int32_t kRow = 10;

    // The base set-up runs first because it provides root. The panel sits at root's origin, so a
    // list's rectangle within the panel can be reused unchanged as mouse coordinates.
    void SetUp() override {
        ControlTest::SetUp();
        panel = new ListPanel();
        panel->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(panel));
    }
    // An embedded list of `rows` rows of 10 pixels at (100, 100), 200 wide, holding the items.
    cJXListBoxWindow* AddList(int32_t rows, const std::vector<const char*>& items) {
        auto* list = new cJXListBoxWindow(false);
        auto* row = new cJXBuffer();
        row->Init(8, kRow, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        // The row bitmap is kRow pixels high, so the rectangle below holds exactly `rows` rows: 3
        // rows end at y 130 and GetVisibleRows gives 3.
        list->SetRowBitmap(row);
        list->SetRect(JXRect{100, 100, 300, 100 + rows * kRow});
        EXPECT_TRUE(panel->AddChild(list));
        for (const char* item : items)
            list->InsertItem(cQLString(item), kJXListEnd);
        // Drops whatever the filling told the panel, so a test counts from 0.
        panel->selections = 0;
        return list;
    }
    static std::string Text(cJXListBoxWindow* list, int32_t index) {
        cQLString text;
        return list->GetItemText(index, &text) ? std::string(text.GetCString()) : "<none>";
    }
    static std::vector<std::string> Texts(cJXListBoxWindow* list) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            texts.push_back(Text(list, i));
        return texts;
    }

    ListPanel* panel = nullptr;
};

// With three items, 5 is cut to 2 and -7 is raised to 0, but -1 is not clamped: it means no
// selection. The cases share one list, so -1 really clears the 0 selected before it.
TEST_F(ListBoxTest, SelectClampsToTheItems) {
    cJXListBoxWindow* list = AddList(5, {"a", "b", "c"});
    const std::pair<int32_t, int32_t> cases[] = {{5, 2}, {-7, 0}, {-1, -1}, {1, 1}};
    for (const auto& [asked, selected] : cases) {
        list->Select(asked, false);
        EXPECT_EQ(list->GetSelection(), selected) << asked;
    }
    // With no items there is no index to clamp to, so any request ends at -1.
    cJXListBoxWindow* empty = AddList(5, {});
    empty->Select(3, false);
    EXPECT_EQ(empty->GetSelection(), -1);
}

// The notification follows the index, not the text. Inserting at 0 moves "b" from 1 to 2 and is
// told once, though the same text stays selected; removing the selected "b" leaves index 1 on "c"
// and is not told.
TEST_F(ListBoxTest, EditsAroundTheSelectionKeepOrMoveItAsTheyShould) {
    const struct Case {
        const char* what;
        int32_t selected;
        bool insert;
        int32_t index;
        int32_t selectedAfter;
        std::string selectedText;
        int notifications;
    } cases[] = {
        {"insert before the selection", 1, true, 0, 2, "b", 1},
        {"insert after the selection", 1, true, 3, 1, "b", 0},
        {"insert at the end", 1, true, kJXListEnd, 1, "b", 0},
        {"remove before the selection", 2, false, 0, 1, "c", 1},
        {"remove the selected last item", 2, false, 2, 1, "b", 1},
        {"remove the selected middle item", 1, false, 1, 1, "c", 0},
        {"remove past the end", 1, false, 7, 1, "b", 0},
    };
    for (const Case& c : cases) {
        cJXListBoxWindow* list = AddList(5, {"a", "b", "c"});
        // The selection is set first and the counter cleared after it, so the count below belongs
        // to the edit alone.
        list->Select(c.selected, false);
        panel->selections = 0;
        // A removal succeeds just for the indexes 0 to 2 of the three items; index 7 must return
        // false and leave the selection as it was.
        if (c.insert)
            EXPECT_TRUE(list->InsertItem(cQLString("x"), c.index)) << c.what;
        else
            EXPECT_EQ(list->RemoveItem(c.index), c.index < 3) << c.what;
        EXPECT_EQ(list->GetSelection(), c.selectedAfter) << c.what;
        EXPECT_EQ(Text(list, list->GetSelection()), c.selectedText) << c.what;
        EXPECT_EQ(panel->selections, c.notifications) << c.what;
        gWinMgr->DestroyWindow(list);
    }
}

TEST_F(ListBoxTest, TheScrollBarComesWithTheFirstHiddenItemAndGoesWithTheLast) {
    cJXListBoxWindow* list = AddList(3, {"a", "b", "c"});
    EXPECT_EQ(list->GetVisibleRows(), 3);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    list->InsertItem(cQLString("d"), kJXListEnd);
    cJXWinScrollbar* bar = list->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), list);
    // The bar's maximum is the highest top index: 4 items less 3 visible rows is 1.
    EXPECT_EQ(bar->GetMax(), 1);
    // The bar is a child of the list, so its right edge is compared with the list's width and not
    // with its position in the panel.
    EXPECT_EQ(bar->GetRight(), list->GetWidth());
    // Scrolling with the bar moves the rows at the next paint.
    bar->SetValue(1);
    list->Paint();
    EXPECT_EQ(list->GetTopIndex(), 1);
    // Back at three items everything fits, so the bar goes and the top index falls from 1 to 0.
    // `bar` must not be used after this.
    EXPECT_TRUE(list->RemoveItem(0));
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetTopIndex(), 0);
}

TEST_F(ListBoxTest, PagingMovesByAPageLessOneRow) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i)
        names.push_back("item " + std::to_string(i));
    // The pointers are taken in a second pass, once `names` has stopped growing: a reallocation
    // would move the strings and could leave earlier c_str() pointers dangling.
    std::vector<const char*> items;
    for (const std::string& name : names)
        items.push_back(name.c_str());
    cJXListBoxWindow* list = AddList(10, items);
    EXPECT_TRUE(list->PageDown());
    EXPECT_EQ(list->GetSelection(), 19);
    EXPECT_EQ(list->GetTopIndex(), 10);  // 9 by the page, one more to show the selection
    EXPECT_EQ(panel->selections, 1);
    EXPECT_TRUE(list->PageUp());
    // A page is 10 rows less one, so the top goes from 10 to 1, and the selection lands on that
    // top row.
    EXPECT_EQ(list->GetTopIndex(), 1);
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(panel->selections, 1);  // Page Up does not tell
    EXPECT_TRUE(list->ScrollToBottom());
    // The last full page of 30 items in 10 rows starts at 30 - 10 = 20, which is also where the
    // request for 99 is cut off.
    EXPECT_EQ(list->GetTopIndex(), 20);
    list->SetTopIndex(99);
    EXPECT_EQ(list->GetTopIndex(), 20);
    // The y counts from the list's top: 35 / 10 is row 3, and with 20 rows scrolled away that is
    // item 23. With true as the last argument, a point below the rows gives the last item, 29.
    EXPECT_EQ(list->ItemFromPoint(0, 35, false), 23);
    EXPECT_EQ(list->ItemFromPoint(0, 500, true), 29);
}

TEST_F(ListBoxTest, SortingKeepsTheSelectedTextSelectedAndTellsTheOwner) {
    cJXListBoxWindow* list = AddList(5, {"b", "ab", "a"});
    list->Select(0, false);
    // "b" moves from index 0 to 2 and stays selected; the changed index is what the owner is told.
    list->SortOnce();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "ab", "b"}));
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(panel->selections, 1);
    // "0" would sort before the letters, so finding it still at index 3 shows that the second call
    // did nothing.
    list->InsertItem(cQLString("0"), kJXListEnd);
    list->SortOnce();  // once only
    EXPECT_EQ(Text(list, 3), "0");
    int32_t found = -1;
    EXPECT_TRUE(list->FindItem(&found, cQLString("ab")));
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(list->RemoveItemByText(cQLString("ab")));
    EXPECT_FALSE(list->RemoveItemByText(cQLString("ab")));
    // Removing "ab" left "a", "b", "0" with "b" selected at 1, so the search has to move the
    // selection to reach 2.
    EXPECT_TRUE(list->SelectByFirstChar('0'));
    EXPECT_EQ(list->GetSelection(), 2);
}

// The steps build on one another, starting from no selection, so the first Down picks item 0.
// Arrow keys move the selection silently; Return and mouse clicks are told. Row 4 lies inside the
// five-row list but below its four items, and Page Down changes nothing here as all items fit.
TEST_F(ListBoxTest, KeysAndClicksSelectAndTheOwnerHearsOfTheChoice) {
    cJXListBoxWindow* list = AddList(5, {"a", "b", "c", "d"});
    // Dispatched keys go to the focus window, so the list needs the focus before the first step.
    gWinMgr->SetFocusWindow(list);
    const struct Step {
        bool key;
        uint32_t what;  // a key, or the row clicked
        int32_t selected;
        int notifications;
    } steps[] = {
        {true, VK_DOWN, 0, 0},   {true, VK_DOWN, 1, 0}, {true, VK_UP, 0, 0}, {true, VK_UP, 0, 0},
        {true, VK_RETURN, 0, 1}, {false, 2, 2, 2},      {false, 4, 2, 3},  // below the items: unchanged, told
        {true, VK_NEXT, 2, 3},
    };
    for (const Step& s : steps) {
        if (s.key) {
            JXMessage key{kJXEventKeyDown, s.what, 0, 0};
            gWinMgr->DispatchInputEvent(&key);
        } else {
            // The added 5 aims at the middle of the row: row 2 is pressed at y 125. The press
            // takes the capture and the release must give it back.
            Mouse(kJXEventMouseDownL, 150, 100 + static_cast<int32_t>(s.what) * kRow + 5);
            EXPECT_EQ(gWinMgr->GetCaptureWindow(), list);
            Mouse(kJXEventMouseUpL, 150, 100 + static_cast<int32_t>(s.what) * kRow + 5);
            EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
        }
        EXPECT_EQ(list->GetSelection(), s.selected) << s.what;
        EXPECT_EQ(panel->selections, s.notifications) << s.what;
    }
    // Keys go unused while the list holds the capture.
    gWinMgr->SetCaptureWindow(list);
    EXPECT_FALSE(list->OnKeyDown(VK_DOWN, 0));
    EXPECT_EQ(list->GetSelection(), 2);
    gWinMgr->ReleaseCaptureWindow(list);
}

// Both limits are inclusive: 4 pixels and exactly the double-click time still pair, 5 pixels or
// one unit more do not. Row 1 covers y 110 to 119, so the press 5 pixels up, at 110, fails by
// distance and not by row.
TEST_F(ListBoxTest, ASecondPressOnTheSameRowSoonAndNearIsADoubleClick) {
    cJXListBoxWindow* list = AddList(5, {"a", "b", "c"});
    const double doubleClickTime = GetDoubleClickTime();
    const struct Case {
        const char* what;
        int32_t dx, dy;  // the second press from the first, at (150, 115) on row 1
        double later;
        int doubleClicks;
    } cases[] = {
        {"same place at once", 0, 0, 0, 1},
        {"4 pixels off at the last moment", 4, -4, doubleClickTime, 1},
        {"5 pixels right", 5, 0, 0, 0},
        {"5 pixels up, on the same row", 0, -5, 0, 0},
        {"too late", 0, 0, doubleClickTime + 1, 0},
        {"on the next row", 0, 4 + kRow, 0, 0},
    };
    for (const Case& c : cases) {
        // Moves the clock well past the double-click time, so the last press of one case can't
        // pair with the first of the next.
        host::headless::AdvanceClock(10 * doubleClickTime);
        panel->doubleClicks = 0;
        Mouse(kJXEventMouseDownL, 150, 115);
        Mouse(kJXEventMouseUpL, 150, 115);
        host::headless::AdvanceClock(c.later);
        Mouse(kJXEventMouseDownL, 150 + c.dx, 115 + c.dy);
        Mouse(kJXEventMouseUpL, 150 + c.dx, 115 + c.dy);
        EXPECT_EQ(panel->doubleClicks, c.doubleClicks) << c.what;
    }
    // A third quick press starts a new pair; presses below the items never pair.
    host::headless::AdvanceClock(10 * doubleClickTime);
    panel->doubleClicks = 0;
    for (int press = 0; press < 3; ++press) {
        Mouse(kJXEventMouseDownL, 150, 115);
        Mouse(kJXEventMouseUpL, 150, 115);
    }
    EXPECT_EQ(panel->doubleClicks, 1);
    // y 145 falls on row 4, below the three items, so both the count and the selection stay at 1.
    for (int press = 0; press < 2; ++press) {
        Mouse(kJXEventMouseDownL, 150, 145);
        Mouse(kJXEventMouseUpL, 150, 145);
    }
    EXPECT_EQ(panel->doubleClicks, 1);
    EXPECT_EQ(list->GetSelection(), 1);
}

TEST_F(ListBoxTest, APopUpFitsItsItemsAndEndsItsRunWithTheClickedIndexOrMinusOneOutside) {
    for (const bool outside : {false, true}) {
        auto* popup = new cJXListBoxWindow(true);
        auto* row = new cJXBuffer();
        row->Init(8, kRow, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        popup->SetRowBitmap(row);
        // The rectangle is just two rows high. The pop-up must grow to four rows, y 200 to 240,
        // before the click at y 225 can land on its third row, index 2.
        popup->SetRect(JXRect{200, 200, 300, 220});
        for (const char* item : {"one", "two", "three", "four"})
            popup->InsertItem(cQLString(item), kJXListEnd);
        // The pointer moves over the third row, then clicks there or far outside.
        QueueMove(250, 225, false);
        // The input is queued beforehand because RunModal does not return until the run has ended.
        QueueClick(outside ? 20 : 250, outside ? 20 : 225);
        // This extra reference keeps the pop-up alive after its run, so its height and rows can
        // still be read; the Release at the end of the loop pairs with it.
        popup->AddRef();
        EXPECT_EQ(gWinMgr->RunModal(nullptr, popup), outside ? -1 : 2);
        EXPECT_EQ(popup->GetHeight(), 4 * kRow);
        EXPECT_EQ(popup->GetVisibleRows(), 4);
        gWinMgr->ReleaseCaptureWindow(popup);
        gWinMgr->DestroyWindow(popup);
        popup->Release();
    }
}

TEST_F(ListBoxTest, TheDialogsListBoxHasItsFontAndTheLooksBackground) {
    // The colour is set before the dialog makes its list, which is then expected to carry it as
    // its user value.
    look->SetColor(kLookColorBackground, 0x4321);
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
    dialog->SetRect(JXRect{0, 0, 300, 200});
    ASSERT_TRUE(root->AddChild(dialog));
    auto* list = static_cast<cJXListBoxWindow*>(dialog->CreateListBox(JXRect{10, 10, 110, 110}));
    EXPECT_EQ(list->GetFont(), dialog->GetDialogFont());
    EXPECT_EQ(list->GetUserValue(), 0x4321u);
    EXPECT_FALSE(list->IsPopup());
    EXPECT_NE(list->GetID(), 0u);
    // No row bitmap is set on this list, so its row height comes from the font.
    EXPECT_EQ(list->GetRowHeight(), dialog->GetDialogFont()->GetLineHeight());
    list->InsertItem(cQLString("x"), 0);
    ASSERT_TRUE(list->UseOwnBuffer(true));
    list->Select(0, false);
    EXPECT_TRUE(list->Paint());
}

// A window that fills itself with one colour.
class SolidWin : public cJXWin {
public:
    // Without a buffer or a lock it reports failure and has nothing to undo; otherwise the lock is
    // paired with an unlock using the same flag.
    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
            return false;
        buffer->FillRect(MakeColor(0, 160, 0), GetDrawRect(), nullptr);
        buffer->UnlockColor(kJXLockFill);
        return true;
    }
};

TEST_F(ListBoxTest, AListRepaintingUnderAnotherWindowLeavesThatWindowsPixels) {
    // The desktop keeps its picture; a window holding a changing list, and a window above it over the
    // list, with or without a picture of its own.
    ASSERT_TRUE(panel->UseOwnBuffer(true));
    for (const bool ownBuffer : {false, true}) {
        SCOPED_TRACE(ownBuffer ? "the window above keeps its own picture" : "the window above draws on the desktop");
        auto* holder = new SolidWin();
        holder->SetRect(JXRect{50, 50, 350, 250});
        ASSERT_TRUE(panel->AddChild(holder));
        auto* list = new cJXListBoxWindow(false);
        list->SetRect(JXRect{50, 50, 250, 150});
        // White differs from the green of the other windows, so a list pixel drawn over them can't
        // go unnoticed.
        list->SetUserValue(list->MakeColor(255, 255, 255));
        ASSERT_TRUE(holder->AddChild(list));
        auto* above = new SolidWin();
        above->SetRect(JXRect{200, 150, 400, 300});
        ASSERT_TRUE(panel->AddChild(above));
        if (ownBuffer) {
            ASSERT_TRUE(above->UseOwnBuffer(true));
        }
        root->Draw(false);
        const uint32_t green = panel->MakeColor(0, 160, 0);
        cIJXBuffer* desktop = panel->GetOwnBuffer();
        // The corner of the window above that lies over the list.
        auto aboveIsWhole = [&] {
            bool whole = true;
            EXPECT_TRUE(desktop->LockColor(kJXLockPixels));
            for (int32_t y = 150; y < 200; ++y) {
                for (int32_t x = 200; x < 300; ++x)
                    whole = whole && desktop->GetPixel(x, y) == green;
            }
            desktop->UnlockColor(kJXLockPixels);
            return whole;
        };
        // Checks the picture before the list changes, so a later failure can be put down to a
        // repaint.
        ASSERT_TRUE(aboveIsWhole());
        for (int i = 0; i < 3; ++i) {
            list->InsertItem(cQLString("a frame's new row"), kJXListEnd);
            // Just the list is marked for repainting; the window above is not, so its pixels have
            // to survive by themselves.
            list->Invalidate();
            root->Draw(false);
            EXPECT_TRUE(aboveIsWhole()) << "after repaint " << i;
        }
        gWinMgr->DestroyWindow(above);
        gWinMgr->DestroyWindow(holder);
    }
}

}  // namespace

// The keys and the wheel of every kind of list: an editor's list box and a report list move their
// selection and tell their window on the navigation keys and letters; the wheel reaches the window under
// the pointer (or its parent) and scrolls lists, report lists and scroll bars without moving a
// selection; an open drop-down takes the wheel, its keys, Enter and Escape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/JXWheel.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

const std::vector<std::string> kNames = {"Alpha", "Bravo", "Charlie", "Delta", "Echo",   "Foxtrot", "Golf",
                                         "Hotel", "India", "Juliett", "Kilo",  "Lima",   "Mike",    "November",
                                         "Oscar", "Papa",  "Quebec",  "Romeo", "Sierra", "Tango"};
constexpr int32_t kShownRows = 5;

class NoticePanel : public cJXWin {
public:
    bool OnNotify(uintptr_t code, uintptr_t) override {
        told += code == kJXNotifyListSelection || code == kJXNotifyComboChoice ? 1 : 0;
        return true;
    }
    int told = 0;
};

// A list of kNames showing kShownRows rows, reached through what every list shares.
struct AnyList {
    cJXWin* window;
    std::function<int32_t()> selected;
    std::function<int32_t()> top;
};

class ListKeysAndWheelTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = new NoticePanel();
        panel->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(panel));
    }
    cJXFont* Font() { return look->GetFont(kLookFontControl); }

public:
    // The list box of an editor window: framed, keys tell.
    AnyList AddListBox() {
        auto* list = new cJXListBoxWindow(false);
        list->SetFont(Font());
        list->SetFramed(true);
        list->SetKeysTellSelection(true);
        EXPECT_TRUE(panel->AddChild(list));
        list->SetRect(JXRect{100, 100, 300, 100 + 2 + kShownRows * Font()->GetLineHeight()});
        for (const std::string& name : kNames)
            list->InsertItem(cQLString(name.c_str()), kJXListEnd);
        return AnyList{list, [list] { return list->GetSelection(); }, [list] { return list->GetTopIndex(); }};
    }
    AnyList AddReportList() {
        auto* list = new cJXReportListWindow();
        list->SetFont(Font());
        list->InsertColumn("Name", 150);
        list->SetTextFunction([](intptr_t data, int32_t) { return kNames[static_cast<size_t>(data)]; });
        EXPECT_TRUE(panel->AddChild(list));
        const int32_t row = list->GetRowHeight();
        list->SetRect(JXRect{100, 100, 300, 100 + 2 + (row + 2) + kShownRows * row});
        for (size_t i = 0; i < kNames.size(); ++i)
            list->InsertItem(static_cast<intptr_t>(i));
        EXPECT_EQ(list->GetVisibleRows(), kShownRows);
        return AnyList{list, [list] { return list->GetFirstSelected(); }, [list] { return list->GetTopRow(); }};
    }

protected:
    static bool Wheel(int32_t x, int32_t y, int32_t delta, uint32_t flags = 0) {
        JXMessage event = JXMakeWheelMessage(x, y, delta, flags);
        return gWinMgr->DispatchInputEvent(&event);
    }

    NoticePanel* panel = nullptr;
};

TEST_F(ListKeysAndWheelTest, EveryListMovesItsSelectionAndTellsItsWindowOnEachKey) {
    const struct Kind {
        const char* name;
        AnyList (ListKeysAndWheelTest::*add)();
    } kinds[] = {{"list box", &ListKeysAndWheelTest::AddListBox},
                 {"report list", &ListKeysAndWheelTest::AddReportList}};
    const struct Step {
        uint32_t key;
        int32_t selected;
    } steps[] = {
        {VK_DOWN, 0},  {VK_DOWN, 1},  {VK_END, 19},
        {VK_HOME, 0},  {VK_NEXT, 4},  {VK_NEXT, 8},  // the last row, a page on
        {VK_PRIOR, 4}, {VK_PRIOR, 0},                // the first row in view, a page back
        {'K', 10},     {'S', 18},     {'A', 0},
        {VK_UP, 0},    {VK_DOWN, 1},  {'M', 12},
    };
    for (const Kind& kind : kinds) {
        const AnyList list = (this->*kind.add)();
        gWinMgr->SetFocusWindow(list.window);
        panel->told = 0;
        int told = 0;
        int32_t before = list.selected();
        for (const Step& s : steps) {
            JXMessage key{kJXEventKeyDown, s.key, 0, 0};
            EXPECT_TRUE(gWinMgr->DispatchInputEvent(&key)) << kind.name << " " << s.key;
            EXPECT_EQ(list.selected(), s.selected) << kind.name << " " << s.key;
            // Every move is told; Up on the first item moves nothing (a report list tells it again).
            told += s.selected != before || dynamic_cast<cJXReportListWindow*>(list.window) != nullptr ? 1 : 0;
            EXPECT_EQ(panel->told, told) << kind.name << " " << s.key;
            const int32_t top = list.top();
            EXPECT_TRUE(s.selected >= top && s.selected < top + kShownRows) << kind.name << " " << s.key;
            before = s.selected;
        }
        // Ctrl with a letter is a command, not a search.
        JXMessage command{kJXEventKeyDown, 'T', kJXModControl, 0};
        gWinMgr->DispatchInputEvent(&command);
        EXPECT_EQ(list.selected(), 12) << kind.name;
        gWinMgr->DestroyWindow(list.window);
    }
}

TEST_F(ListKeysAndWheelTest, TheWheelScrollsEachListThreeRowsANotchAndLeavesTheSelection) {
    for (AnyList (ListKeysAndWheelTest::*add)() :
         {&ListKeysAndWheelTest::AddListBox, &ListKeysAndWheelTest::AddReportList}) {
        const AnyList list = (this->*add)();
        const int32_t y = list.window->GetBottom() - 4;
        const struct Turn {
            int32_t x;  // over the rows, or over the scroll bar at the right edge
            int32_t delta;
            int32_t top;
        } turns[] = {
            {150, -kJXWheelNotch, 3},     {150, -2 * kJXWheelNotch, 9},
            {296, -kJXWheelNotch, 12},    {150, -kJXWheelNotch, 15},
            {150, -kJXWheelNotch, 15},  // the last rows show: no further
            {150, kJXWheelNotch / 3, 14}, {150, kJXWheelNotch / 6, 14},
            {150, kJXWheelNotch / 6, 13},  // finer turns add up
            {296, 10 * kJXWheelNotch, 0},
        };
        for (const Turn& t : turns) {
            EXPECT_TRUE(Wheel(t.x, y, t.delta));
            EXPECT_EQ(list.top(), t.top) << t.x << " " << t.delta;
            EXPECT_EQ(list.selected(), -1);
        }
        EXPECT_EQ(panel->told, 0);
        gWinMgr->DestroyWindow(list.window);
    }
}

// A window that reads the wheel itself, with a child that does not.
class WheelPanel : public cJXWin {
public:
    struct Turn {
        int32_t x, y, delta;
        uint32_t flags;
        bool operator==(const Turn&) const = default;
    };
    bool DoMessage(const JXMessage& message) override {
        if (message.type != kJXEventMouseWheel)
            return cJXWin::DoMessage(message);
        turns.push_back({JXMessageX(message), JXMessageY(message), JXMessageWheelDelta(message),
                         static_cast<uint32_t>(message.param3 & 0xFFFF)});
        return true;
    }
    std::vector<Turn> turns;
};

TEST_F(ListKeysAndWheelTest, TheWheelReachesTheWindowUnderThePointerOrItsParentsAndTheMouseHolder) {
    auto* outer = new WheelPanel();
    outer->SetRect(JXRect{300, 300, 500, 400});
    ASSERT_TRUE(panel->AddChild(outer));
    auto* plain = new cJXWin();
    plain->SetRect(JXRect{10, 20, 60, 70});
    ASSERT_TRUE(outer->AddChild(plain));
    // Over the plain child: handed to its parent in the parent's coordinates, the flags kept.
    EXPECT_TRUE(Wheel(330, 340, -2 * kJXWheelNotch, kJXModShift));
    // Over the panel itself.
    EXPECT_TRUE(Wheel(450, 390, kJXWheelNotch));
    EXPECT_EQ(outer->turns, (std::vector<WheelPanel::Turn>{{30, 40, -240, kJXModShift}, {150, 90, 120, 0}}));
    // A window that holds the mouse takes the wheel wherever the pointer is.
    gWinMgr->SetCaptureWindow(outer);
    EXPECT_TRUE(Wheel(20, 20, kJXWheelNotch));
    gWinMgr->ReleaseCaptureWindow(outer);
    ASSERT_EQ(outer->turns.size(), 3u);
    EXPECT_EQ(outer->turns[2], (WheelPanel::Turn{-280, -280, 120, 0}));
    // Nothing under the pointer reads it: the root's plain windows do not.
    EXPECT_FALSE(Wheel(20, 20, kJXWheelNotch));

    // The main window's message: the distance in wParam's high word, the point on the screen.
    JXMessage event;
    const WPARAM wParam = (static_cast<WPARAM>(static_cast<uint16_t>(-240)) << 16) | MK_CONTROL;
    ASSERT_TRUE(TranslateInputMessageIn(640, 480, &event, WM_MOUSEWHEEL, wParam, MAKELPARAM(330, 340)));
    EXPECT_EQ(event.type, static_cast<uint32_t>(kJXEventMouseWheel));
    EXPECT_EQ(JXMessageX(event), 330);
    EXPECT_EQ(JXMessageY(event), 340);
    EXPECT_EQ(JXMessageWheelDelta(event), -240);
    EXPECT_EQ(event.param3 & 0xFFFF, kJXModControl);
}

TEST_F(ListKeysAndWheelTest, AStandAloneScrollBarStepsThreeLinesANotch) {
    auto* bar = static_cast<cJXWinScrollbar*>(look->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
    bar->SetRect(JXRect{600, 10, 616, 300});
    ASSERT_TRUE(panel->AddChild(bar));
    bar->SetMin(0);
    bar->SetMax(50);
    bar->SetSteps(50, 5);
    EXPECT_TRUE(Wheel(605, 100, -kJXWheelNotch));
    EXPECT_EQ(bar->GetValue(), 3);
    EXPECT_TRUE(Wheel(605, 100, kJXWheelNotch * 2));
    EXPECT_EQ(bar->GetValue(), 0);
}

class DropDownTest : public ListKeysAndWheelTest {
protected:
    cJXWinCombo* AddCombo() {
        auto* box = new cJXWinCombo(false);
        box->SetFont(Font());
        box->SetRect(JXRect{100, 100, 260, 120});
        box->SetDropRows(kShownRows);
        EXPECT_TRUE(panel->AddChild(box));
        for (const std::string& name : kNames)
            box->InsertItem(cQLString(name.c_str()), kJXListEnd);
        box->Select(2, false);
        return box;
    }
    // Opens the drop-down with a press on the arrow; the queued input runs while it is open.
    void Open() { Mouse(kJXEventMouseDownL, 250, 110); }
    static std::string Field(cJXWinCombo* box) { return box->GetEditField()->GetTextRef().GetCString(); }
};

TEST_F(DropDownTest, AnOpenDropDownTakesTheWheelItsKeysEnterAndEscape) {
    cJXWinCombo* box = AddCombo();
    const int32_t row = Font()->GetLineHeight();
    const struct Case {
        const char* what;
        std::vector<UINT> keys;  // after a wheel turn over the list
        int32_t chosen;
    } cases[] = {
        {"Down from the chosen item", {VK_DOWN, VK_DOWN, VK_RETURN}, 4},
        {"End, Up", {VK_END, VK_UP, VK_RETURN}, 18},
        {"Home", {VK_HOME, VK_RETURN}, 0},
        {"a letter, then the page key", {'K', VK_NEXT, VK_RETURN}, 14},
        {"Escape chooses nothing", {VK_DOWN, VK_ESCAPE}, 14},
    };
    int told = 0;
    for (const Case& c : cases) {
        // The wheel turns the list down two notches and back one: the chosen item stays chosen.
        QueueWheel(150, 120 + row, -2);
        QueueWheel(150, 120 + row, 1);
        for (UINT key : c.keys)
            QueueKey(key);
        const int32_t before = box->GetSelection();
        Open();
        EXPECT_EQ(box->GetSelection(), c.chosen) << c.what;
        EXPECT_EQ(Field(box), kNames[static_cast<size_t>(c.chosen)]) << c.what;
        told += c.chosen != before || c.keys.back() == VK_RETURN ? 1 : 0;
        EXPECT_EQ(panel->told, told) << c.what;
        EXPECT_FALSE(box->IsDropped());
        EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
    }
}

TEST_F(DropDownTest, TheWheelScrollsTheOpenListAndAClickChoosesTheRowScrolledIn) {
    cJXWinCombo* box = AddCombo();
    const int32_t row = Font()->GetLineHeight();
    // The list opens showing the chosen item (the third) in its first rows; two notches over it and one
    // far from it (it holds the mouse) show rows 9 to 13, and its first row is clicked.
    QueueWheel(150, 120 + row, -2);
    QueueWheel(30, 400, -1);
    QueueClick(150, 120 + row / 2);
    Open();
    EXPECT_EQ(box->GetSelection(), 9);
    EXPECT_EQ(Field(box), "Juliett");
}

}  // namespace

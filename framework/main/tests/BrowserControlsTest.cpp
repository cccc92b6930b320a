// The tree list, the report list and the dump view: sorted roots with children in order, double clicks,
// multiple selection kept in place across a refill, and a text of every byte value shown line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXTextDumpWindow.h"
#include "framework/gfx/controls/cJXTreeListWindow.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

// Counts its controls' notices by code.
class NoticePanel : public cJXWin {
public:
    bool OnNotify(uintptr_t code, uintptr_t) override {
        codes.push_back(static_cast<uint32_t>(code));
        return true;
    }
    int Count(uint32_t code) const {
        int n = 0;
        for (uint32_t c : codes)
            n += c == code ? 1 : 0;
        return n;
    }
    std::vector<uint32_t> codes;
};

class BrowserControlsTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = new NoticePanel();
        panel->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(panel));
    }
    template <typename Control>
    Control* Add(Control* control) {
        control->SetRect(JXRect{10, 10, 310, 10 + 2 + 10 * control->GetRowHeight()});
        EXPECT_TRUE(panel->AddChild(control));
        return control;
    }
    NoticePanel* panel = nullptr;
};

TEST_F(BrowserControlsTest, ATreeSortsItsRootsKeepsChildrenInOrderAndTellsDoubleClicks) {
    auto* tree = Add(new cJXTreeListWindow());
    const int32_t b = tree->InsertItem("b", 2, cJXTreeListWindow::kNone);
    const int32_t a = tree->InsertItem("a", 1, cJXTreeListWindow::kNone);
    tree->InsertItem("c", 3, cJXTreeListWindow::kNone);
    const int32_t second = tree->InsertItem("z child", 20, b);
    const int32_t first = tree->InsertItem("y child", 21, b);
    ASSERT_EQ(tree->GetRoots().size(), 3u);
    EXPECT_EQ(tree->GetItemText(tree->GetRoots()[0]), "a");
    EXPECT_EQ(tree->GetItemText(tree->GetRoots()[1]), "b");
    EXPECT_EQ(tree->GetChildren(b), (std::vector<int32_t>{second, first}));
    EXPECT_EQ(tree->GetParentItem(first), b);
    EXPECT_EQ(tree->GetParentItem(a), cJXTreeListWindow::kNone);
    EXPECT_EQ(tree->GetItemData(first), 21);

    // Rows: a, b, c while b is closed. Two presses on b open it and tell a double click.
    const int32_t rowB = 1 + tree->GetRowHeight() + tree->GetRowHeight() / 2;
    tree->OnMouseDownL(40, rowB, 0);
    tree->OnMouseDownL(40, rowB, 0);
    EXPECT_TRUE(tree->IsExpanded(b));
    EXPECT_EQ(panel->Count(kJXNotifyDoubleClick), 1);
    EXPECT_EQ(tree->ItemOnRow(2), second);
    EXPECT_EQ(tree->ItemOnRow(3), first);
    // A third press is a single click again.
    tree->OnMouseDownL(40, rowB, 0);
    EXPECT_EQ(panel->Count(kJXNotifyDoubleClick), 1);
}

TEST_F(BrowserControlsTest, AReportListSelectsWithCtrlAndShiftAndKeepsItsPlaceAcrossARefill) {
    auto* list = Add(new cJXReportListWindow());
    list->InsertColumn("Name", 100);
    list->SetTextFunction([](intptr_t data, int32_t column) { return std::to_string(data * 10 + column); });
    for (int i = 0; i < 50; ++i)
        list->InsertItem(i);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    list->ClickItem(5, 0);
    list->ClickItem(7, MK_CONTROL);
    list->ClickItem(9, MK_SHIFT);
    std::vector<int32_t> selected;
    for (int32_t i = 0; i < list->GetItemCount(); ++i) {
        if (list->IsSelected(i))
            selected.push_back(i);
    }
    EXPECT_EQ(selected, (std::vector<int32_t>{7, 8, 9}));
    list->ClickItem(5, MK_CONTROL);
    EXPECT_EQ(list->GetFirstSelected(), 5);
    EXPECT_EQ(panel->Count(kJXNotifyListSelection), 4);
    EXPECT_EQ(list->GetItemText(3, 0), "30");

    list->SetTopRow(30);
    list->ClickItem(33, 0);
    list->DeleteAllItems();
    for (int i = 0; i < 50; ++i)
        list->InsertItem(i);
    EXPECT_EQ(list->GetTopRow(), 30);
    EXPECT_EQ(list->GetCaret(), 33);
    EXPECT_EQ(list->GetSelectedCount(), 0);
}

// Presses and keys carry the window's own modifier flags: Ctrl adds a row, Shift takes the run.
TEST_F(BrowserControlsTest, AReportListTakesCtrlAndShiftFromThePressAndTheKeys) {
    auto* list = Add(new cJXReportListWindow());
    list->InsertColumn("Name", 100);
    list->SetTextFunction([](intptr_t data, int32_t) { return std::to_string(data); });
    for (int i = 0; i < 8; ++i)
        list->InsertItem(i);
    const int32_t header = 1 + list->GetRowHeight() + 2;
    const auto row = [&](int32_t r) { return header + r * list->GetRowHeight() + list->GetRowHeight() / 2; };
    list->OnMouseDownL(20, row(1), 0);
    list->OnMouseDownL(20, row(3), kJXModControl);
    list->OnKeyDown(VK_DOWN, kJXModShift);
    std::vector<int32_t> selected;
    for (int32_t i = 0; i < list->GetItemCount(); ++i) {
        if (list->IsSelected(i))
            selected.push_back(i);
    }
    EXPECT_EQ(selected, (std::vector<int32_t>{3, 4}));
    list->OnMouseDownL(20, row(6), kJXModShift | kJXModControl);
    EXPECT_EQ(list->GetSelectedCount(), 4);
    EXPECT_TRUE(list->IsSelected(6));
}

TEST_F(BrowserControlsTest, AReportListTellsDoubleAndRightClicksAndEnterAndItsDividersDrag) {
    auto* list = Add(new cJXReportListWindow());
    list->InsertColumn("Label", 60);
    list->InsertColumn("Value", 40);
    list->SetTextFunction([](intptr_t data, int32_t) { return std::to_string(data); });
    for (int i = 0; i < 5; ++i)
        list->InsertItem(i);
    const int32_t header = 1 + list->GetRowHeight() + 2;
    const int32_t row2 = header + 2 * list->GetRowHeight() + list->GetRowHeight() / 2;
    // Two presses on one row make a double click; a third is a single click again.
    for (int i = 0; i < 3; ++i)
        list->OnMouseDownL(20, row2, 0);
    EXPECT_EQ(panel->Count(kJXNotifyDoubleClick), 1);
    // Two presses on different rows do not.
    list->OnMouseDownL(20, row2 + list->GetRowHeight(), 0);
    EXPECT_EQ(panel->Count(kJXNotifyDoubleClick), 1);
    // A right press selects its row first, then tells.
    list->OnMouseDownR(20, row2, 0);
    EXPECT_EQ(list->GetFirstSelected(), 2);
    EXPECT_EQ(panel->codes.back(), static_cast<uint32_t>(kJXNotifyRightClick));
    EXPECT_TRUE(list->OnKeyDown(VK_RETURN, 0));
    EXPECT_EQ(panel->codes.back(), static_cast<uint32_t>(kJXNotifyRowEnter));

    // The first divider lies at x = 1 + 60: dragged 25 to the right, then past the left edge.
    EXPECT_EQ(list->DividerAt(61), 0);
    EXPECT_EQ(list->DividerAt(101), 1);
    EXPECT_EQ(list->DividerAt(80), -1);
    const int32_t headerClicks = panel->Count(kJXNotifyHeaderClick);
    list->OnMouseDownL(62, 3, 0);
    EXPECT_EQ(list->GetDraggedDivider(), 0);
    list->OnMouseMove(87, 3, 0);
    EXPECT_EQ(list->GetColumnWidth(0), 85);
    list->OnMouseUpL(87, 3, 0);
    EXPECT_EQ(list->GetDraggedDivider(), -1);
    EXPECT_EQ(list->ColumnAt(80), 0);  // column 0 now reaches to x = 86
    list->OnMouseDownL(87, 3, 0);
    list->OnMouseUpL(-50, 3, 0);
    EXPECT_EQ(list->GetColumnWidth(0), 0);
    EXPECT_EQ(panel->Count(kJXNotifyHeaderClick), headerClicks);
    // A press in the header away from a divider is a header click.
    list->OnMouseDownL(20, 3, 0);
    EXPECT_EQ(panel->Count(kJXNotifyHeaderClick), headerClicks + 1);
}

TEST_F(BrowserControlsTest, ADumpShowsEveryByteAndScrollsAMillionLines) {
    auto* dump = Add(new cJXTextDumpWindow());
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\n')
            text += static_cast<char>(byte);
    }
    dump->SetText(text + "\r\nsecond\n");
    ASSERT_EQ(dump->GetLineCount(), 2);
    // Every byte but the line break itself, a carriage return inside the line too.
    EXPECT_EQ(dump->GetLine(0), text);
    EXPECT_EQ(dump->GetLine(0).size(), 255u);
    EXPECT_EQ(dump->GetLine(1), "second");

    std::string many;
    for (int i = 0; i < 1000000; ++i)
        many += "line\r\n";
    dump->SetText(many);
    EXPECT_EQ(dump->GetLineCount(), 1000000);
    cJXWinScrollbar* bar = dump->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMax(), 1000000 - dump->GetVisibleRows());
    dump->OnKeyDown(VK_END, 0);
    EXPECT_EQ(dump->GetTopRow(), 1000000 - dump->GetVisibleRows());
}

TEST_F(BrowserControlsTest, ARowCutByTheBottomEdgeShowsItsTopAndNothingBelowTheView) {
    // Each kind of row view, side by side, with rows of "88" and its last row cut in half, painted into
    // the panel's buffer: the cut row shows ink above the bottom frame and nothing of it reaches below.
    cJXFont* font = look->GetFont(kLookFontControl);
    ASSERT_NE(font, nullptr);
    auto* report = new cJXReportListWindow();
    report->InsertColumn("Name", 100);
    report->SetTextFunction([](intptr_t, int32_t) { return std::string("88"); });
    auto* tree = new cJXTreeListWindow();
    auto* dump = new cJXTextDumpWindow();
    dump->SetText("88\n88\n88\n88\n88\n");
    for (int i = 0; i < 5; ++i) {
        report->InsertItem(i);
        tree->InsertItem("88", i, cJXTreeListWindow::kNone);
    }
    const std::vector<std::pair<const char*, cJXRowView*>> views = {{"report", report}, {"tree", tree}, {"dump", dump}};
    std::vector<JXRect> places;
    for (const auto& [what, view] : views) {
        view->SetFont(font);
        const int32_t row = view->GetRowHeight();
        const int32_t header = view == report ? row + 2 : 0;
        // The frame, the header, one whole row and half of the next.
        const int32_t left = 10 + 120 * static_cast<int32_t>(places.size());
        places.push_back(JXRect{left, 10, left + 100, 10 + 2 + header + row + row / 2});
        view->SetRect(places.back());
        ASSERT_TRUE(panel->AddChild(view)) << what;
    }
    ASSERT_TRUE(panel->UseOwnBuffer(true));
    cIJXBuffer* buffer = panel->GetOwnBuffer();
    const uint32_t blank = panel->MakeColor(255, 0, 255);
    const uint32_t ink = panel->MakeColor(0, 0, 0);
    ASSERT_TRUE(buffer->LockColor(kJXLockFill));
    buffer->FillAll(blank, nullptr);
    buffer->UnlockColor(kJXLockFill);
    for (size_t i = 0; i < views.size(); ++i) {
        const auto& [what, view] = views[i];
        const JXRect& place = places[i];
        ASSERT_TRUE(view->Paint()) << what;
        EXPECT_EQ(view->GetPaintedRows(), 2) << what;
        const int32_t row = view->GetRowHeight();
        int32_t inkInCut = 0;
        int32_t below = 0;
        ASSERT_TRUE(buffer->LockColor(kJXLockPixels));
        for (int32_t y = place.bottom - 1 - row / 2; y < place.bottom + 2 * row; ++y) {
            for (int32_t x = place.left; x < place.right; ++x) {
                const uint32_t pixel = buffer->GetPixel(x, y);
                if (y >= place.bottom)
                    below += pixel != blank ? 1 : 0;
                else if (y < place.bottom - 1)
                    inkInCut += pixel == ink ? 1 : 0;
            }
        }
        buffer->UnlockColor(kJXLockPixels);
        EXPECT_GT(inkInCut, 0) << what;
        EXPECT_EQ(below, 0) << what;
    }
}

}  // namespace

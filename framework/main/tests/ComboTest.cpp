// The combo box and its twin: items and selection, keys, the drop-down answered by scripted clicks,
// Enter in the edit field, and the dialog's factories.
#include "framework/gfx/controls/cJXWinCombo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cIJXListBoxWindow.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/VirtualKeys.h"

namespace {

class ComboPanel : public cJXWin {
public:
    bool OnNotify(uintptr_t code, uintptr_t parameter) override {
        notes.emplace_back(static_cast<uint32_t>(code), parameter);
        return true;
    }
    std::vector<std::pair<uint32_t, uintptr_t>> notes;
};

class ComboTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = new ComboPanel();
        panel->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(panel));
    }
    template <class Box = cJXWinCombo>
    Box* AddCombo(bool editable, const std::vector<const char*>& items) {
        auto* box = new Box(editable);
        box->SetFont(look->GetFont(kLookFontControl));
        box->SetRect(JXRect{100, 100, 260, 120});
        EXPECT_TRUE(panel->AddChild(box));
        for (const char* item : items)
            box->InsertItem(cQLString(item), kJXListEnd);
        return box;
    }
    static std::string Field(cJXWinCombo* box) { return box->GetEditField()->GetTextRef().GetCString(); }

    ComboPanel* panel = nullptr;
};

TEST_F(ComboTest, SelectingShowsTheItemAndTellsKeysStopAtTheEnds) {
    cJXWinCombo* box = AddCombo(false, {"red", "green", "blue"});
    const struct Step {
        bool key;
        int32_t what;  // a key, or the index selected with notify
        int32_t selection;
        const char* field;
        size_t notes;
    } steps[] = {
        {false, 1, 1, "green", 1},     {false, 1, 1, "green", 2},  // the same item again still tells
        {false, 5, 1, "green", 2},                                 // out of range: nothing
        {true, VK_DOWN, 2, "blue", 3}, {true, VK_DOWN, 2, "blue", 3}, {true, VK_UP, 1, "green", 4},
        {true, VK_UP, 0, "red", 5},    {true, VK_UP, 0, "red", 5},
    };
    for (const Step& s : steps) {
        if (s.key)
            EXPECT_TRUE(box->OnKeyDown(static_cast<uint32_t>(s.what), 0));
        else
            box->Select(s.what, true);
        EXPECT_EQ(box->GetSelection(), s.selection) << s.what;
        EXPECT_EQ(Field(box), s.field) << s.what;
        EXPECT_EQ(panel->notes.size(), s.notes) << s.what;
    }
    for (const auto& note : panel->notes) {
        EXPECT_EQ(note.first, static_cast<uint32_t>(kJXNotifyComboChoice));
        EXPECT_EQ(note.second, 0u);
    }
    // From no selection Up selects nothing.
    cJXWinCombo* fresh = AddCombo(false, {"a"});
    fresh->OnKeyDown(VK_UP, 0);
    EXPECT_EQ(fresh->GetSelection(), -1);
}

TEST_F(ComboTest, ItemsGoWhereAskedAndASelectionPastTheEndIsCleared) {
    cJXWinCombo* box = AddCombo(false, {"b"});
    box->InsertItem(cQLString("a"), 0);
    box->InsertItem(cQLString("d"), 7);
    box->InsertItem(cQLString("c"), 2);
    box->InsertItem(cQLString("x"), -5);  // matches no place: nothing
    std::vector<std::string> texts;
    for (int32_t i = 0; i < box->GetCount(); ++i) {
        cQLString text;
        ASSERT_TRUE(box->GetItemText(i, &text));
        texts.push_back(text.GetCString());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d"}));
    int32_t index = -1;
    EXPECT_TRUE(box->FindItem(&index, cQLString("c")));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(box->FindItem(&index, cQLString("C")));
    box->Select(3, false);
    EXPECT_TRUE(box->RemoveItem(0));
    EXPECT_EQ(box->GetSelection(), -1);  // 3 would be past the end now
    box->Select(1, false);
    EXPECT_TRUE(box->RemoveItemByText(cQLString("b")));
    EXPECT_EQ(box->GetSelection(), 1);  // still an item: kept as it was
    EXPECT_FALSE(box->RemoveItem(5));
    box->RemoveAll();
    EXPECT_EQ(box->GetSelection(), -1);
    EXPECT_EQ(Field(box), "c");  // the field's text stays
}

TEST_F(ComboTest, TheDropDownListsTheItemsBelowTheBoxAndTheClickedOneIsChosen) {
    cJXWinCombo* box = AddCombo(false, {"one", "two", "three"});
    const int32_t row = look->GetFont(kLookFontControl)->GetLineHeight();
    // Opened with a press on the arrow; the second item is clicked.
    QueueClick(150, 120 + row + row / 2);
    EXPECT_TRUE(Mouse(kJXEventMouseDownL, 250, 110));
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(Field(box), "two");
    // The owner heard the list open (with the box, before the choice), then the choice.
    const auto self = reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(box));
    EXPECT_EQ(panel->notes,
              (std::vector<std::pair<uint32_t, uintptr_t>>{{kJXNotifyComboOpening, self}, {kJXNotifyComboChoice, 0}}));
    EXPECT_FALSE(box->IsDropped());
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
    EXPECT_EQ(root->GetChildCount(), 1);  // the list is gone
    // Dismissed by a click outside: nothing is chosen (the opening is told again).
    QueueClick(600, 20);
    Mouse(kJXEventMouseDownL, 250, 110);
    EXPECT_EQ(box->GetSelection(), 1);
    ASSERT_EQ(panel->notes.size(), 3u);
    EXPECT_EQ(panel->notes[2].first, static_cast<uint32_t>(kJXNotifyComboOpening));
}

// A drop-down limited to a few rows scrolls the rest with its bar: a press on the bar's lower arrow moves
// the rows a line down and leaves the list open, and the first row then chooses the second item.
TEST_F(ComboTest, ALimitedDropDownScrollsByItsBarAndChoosesTheItemScrolledIn) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i)
        names.push_back("item " + std::to_string(i));
    std::vector<const char*> items;
    for (const std::string& name : names)
        items.push_back(name.c_str());
    cJXWinCombo* box = AddCombo(false, items);
    box->SetDropRows(5);
    const int32_t row = look->GetFont(kLookFontControl)->GetLineHeight();
    // The list runs from the box's bottom (120) five rows down, its bar along its right edge (260).
    QueueClick(257, 120 + 5 * row - 3);
    QueueClick(150, 120 + row / 2);
    EXPECT_TRUE(Mouse(kJXEventMouseDownL, 250, 110));
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(Field(box), "item 1");
    EXPECT_FALSE(box->IsDropped());
    EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
}

TEST_F(ComboTest, EnterInAnEditableFieldReachesTheOwnerAndTheTwinUsesItsOwnCodeAndId) {
    cJXWinCombo* box = AddCombo(true, {"a"});
    EXPECT_TRUE(box->GetEditField()->IsEditable());
    EXPECT_TRUE(box->GetEditField()->OnKeyDown(VK_RETURN, 0));
    auto* pie = AddCombo<cJXWinPie>(true, {"a"});
    EXPECT_TRUE(pie->GetEditField()->OnKeyDown(VK_RETURN, 0));
    EXPECT_EQ(panel->notes,
              (std::vector<std::pair<uint32_t, uintptr_t>>{{kJXNotifyComboChoice, 0}, {kJXNotifyPieSelection, 0}}));
    void* out = nullptr;
    for (const bool twin : {false, true}) {
        cJXWinCombo* loose = twin ? new cJXWinPie(false) : new cJXWinCombo(false);
        loose->AddRef();
        EXPECT_TRUE(loose->QueryInterface(twin ? kIID_cIJXWinPie : kIID_cIJXWinCombo, &out));
        loose->Release();
        EXPECT_FALSE(loose->QueryInterface(twin ? kIID_cIJXWinCombo : kIID_cIJXWinPie, &out));
        loose->Release();
    }
}

TEST_F(ComboTest, TheDialogsComboHasItsFontBackgroundAndAnEditFieldBesideTheArrow) {
    look->SetColor(kLookColorBackground, 0x3333);
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
    dialog->SetRect(JXRect{0, 0, 300, 200});
    ASSERT_TRUE(root->AddChild(dialog));
    auto* box = static_cast<cJXWinCombo*>(dialog->CreateCombo(JXRect{10, 10, 130, 30}, false));
    EXPECT_EQ(box->GetFont(), dialog->GetDialogFont());
    EXPECT_EQ(box->GetUserValue(), 0x3333u);
    EXPECT_EQ(box->GetEditField()->GetWidth(), 120 - 16);
    EXPECT_FALSE(box->GetEditField()->IsEditable());
    EXPECT_EQ(box->GetEditField()->GetUserValue(), 0x3333u);
    auto* pie = static_cast<cJXWinCombo*>(dialog->CreatePie(JXRect{10, 40, 130, 60}, true));
    EXPECT_TRUE(pie->GetEditField()->IsEditable());
    ASSERT_TRUE(box->UseOwnBuffer(true));
    EXPECT_TRUE(box->Paint());
}

}  // namespace

// The dialogs' text boxes of many lines: typed lines are read back, Enter presses the default button
// and Ctrl+Enter begins a line, the scroll bar follows the lines and moves them, and a text the box
// cannot hold whole reads back as given until the user changes it.
#include "editor/base/CMultiLineEdit.h"

#include <string>
#include <vector>

#include "editor/base/CDialog.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/MessageBox.h"

namespace {

using MultiLineEditTest = EditorDialogTest;

struct GetText : CDialog {
    GetText() : CDialog(kDialogGetString) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kControlStringEdit, text); }
    std::string text;
};

TEST_F(MultiLineEditTest, TypedLinesAreReadBackAndEnterPressesOk) {
    GetText dialog;
    dialog.text = "before";
    driver.Next({TypeInto(kControlStringEdit, "one\ntwo\nthree"), Press(VK_RETURN)});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.text, "one\ntwo\nthree");
}

TEST_F(MultiLineEditTest, CtrlEnterBeginsALineAndPlainEnterPressesTheDefaultButton) {
    GetText dialog;
    ASSERT_TRUE(dialog.Create());
    auto* box = dynamic_cast<CMultiLineEdit*>(dialog.GetDlgItem(kControlStringEdit));
    ASSERT_NE(box, nullptr);
    gWinMgr->SetFocusWindow(box);
    for (const char c : std::string("ab"))
        box->OnChar(static_cast<uint8_t>(c));
    box->OnKeyDown(VK_RETURN, kJXModControl);
    box->OnChar('\r');
    box->OnChar('c');
    EXPECT_EQ(box->GetLineCount(), 2u);
    // OK reads the text and the modeless window goes.
    box->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(dialog.text, "ab\nc");
    EXPECT_EQ(dialog.GetWindow(), nullptr);
}

TEST_F(MultiLineEditTest, TheScrollBarFollowsTheLinesAndMovesThem) {
    GetText dialog;
    ASSERT_TRUE(dialog.Create());
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "line " + std::to_string(i) + (i < 30 ? "\n" : "");
    dialog.SetDlgItemText(kControlStringEdit, text);
    auto* box = dynamic_cast<CMultiLineEdit*>(dialog.GetDlgItem(kControlStringEdit));
    ASSERT_NE(box, nullptr);
    cJXWinScrollbar* bar = box->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    const uint32_t visible = box->GetVisibleLines();
    ASSERT_GT(visible, 1u);
    ASSERT_LT(visible, 30u);
    EXPECT_EQ(box->GetLineCount(), 30u);
    // Beside the box, inside the template's place.
    EXPECT_EQ(bar->GetLeft(), box->GetRight());
    EXPECT_EQ(bar->GetMax(), static_cast<int32_t>(30 - visible));
    EXPECT_EQ(bar->GetValue(), 0);

    bar->SetValue(5);
    EXPECT_EQ(box->GetTopLine(), 5u);
    // The caret going to the last line brings the lines and the bar along.
    gWinMgr->SetFocusWindow(box);
    for (int i = 0; i < 40; ++i)
        box->OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(box->GetCaretLine(), 29u);
    EXPECT_EQ(box->GetTopLine(), 30 - visible);
    EXPECT_EQ(bar->GetValue(), static_cast<int32_t>(30 - visible));
    // Moving the caret edits nothing: the text reads back as given.
    EXPECT_FALSE(box->IsEditedByUser());
}

TEST_F(MultiLineEditTest, AGivenTextReadsBackWholeUntilTheUserChangesIt) {
    GetText dialog;
    ASSERT_TRUE(dialog.Create());
    const std::string given = "Caf\xE9\r\nau lait";
    dialog.SetDlgItemText(kControlStringEdit, given);
    auto* box = dynamic_cast<CMultiLineEdit*>(dialog.GetDlgItem(kControlStringEdit));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLineCount(), 2u);
    EXPECT_EQ(dialog.GetDlgItemText(kControlStringEdit), given);
    gWinMgr->SetFocusWindow(box);
    box->OnKeyDown(VK_END, 0);
    box->OnChar('!');
    // Once edited it reads back as the box holds it: one line feed a line, and Windows-1252's letters kept.
    EXPECT_EQ(dialog.GetDlgItemText(kControlStringEdit), "Caf\xE9!\nau lait");
}

}  // namespace

// Get String opens on its text selected whole, so that typing replaces the old text rather than going
// before it; Ctrl+A selects it all again; Shift with the caret keys selects from where the caret stood,
// and a key without Shift drops the selection.
TEST_F(MultiLineEditTest, TheTextStandsSelectedAndShiftWithTheCaretKeysSelects) {
    struct Key {
        uint32_t key;
        uint32_t modifiers;
    };
    const struct {
        const char* name;
        std::vector<Key> keys;
        const char* typed;  // typed after the keys; nullptr: the deleting key instead
        uint32_t deleting;
        const char* result;
    } cases[] = {
        {"typing replaces the text given", {}, "Peek", 0, "Peek"},
        {"Ctrl+A selects it all again", {{VK_HOME, 0}, {'A', kJXModControl}}, "x", 0, "x"},
        {"Shift with End selects to the end", {{VK_HOME, 0}, {VK_RIGHT, 0}, {VK_END, kJXModShift}}, "ook", 0, "Look"},
        {"Shift with Home selects to the start",
         {{VK_END, 0}, {VK_LEFT, 0}, {VK_HOME, kJXModShift}},
         nullptr,
         VK_BACK,
         "e"},
        {"Shift with the arrows selects",
         {{VK_END, 0}, {VK_LEFT, kJXModShift}, {VK_LEFT, kJXModShift}},
         nullptr,
         VK_DELETE,
         "Look insi"},
        {"Shift alone keeps the selection", {{VK_SHIFT, kJXModShift}, {VK_CONTROL, kJXModControl}}, "y", 0, "y"},
        {"an arrow without Shift drops it", {{VK_END, 0}}, "!", 0, "Look inside!"},
        {"Delete takes the selection",
         {{VK_HOME, 0}, {VK_RIGHT, kJXModShift}, {VK_RIGHT, kJXModShift}},
         nullptr,
         VK_DELETE,
         "ok inside"},
    };
    for (const auto& c : cases) {
        GetText dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.SetDlgItemText(kControlStringEdit, "Look inside");
        auto* box = dynamic_cast<CMultiLineEdit*>(dialog.GetDlgItem(kControlStringEdit));
        ASSERT_NE(box, nullptr);
        gWinMgr->SetFocusWindow(box);
        EXPECT_EQ(box->SelectionStart(), 0u) << c.name;
        EXPECT_EQ(box->SelectionEnd(), 11u) << c.name;
        for (const Key& key : c.keys)
            box->OnKeyDown(key.key, key.modifiers);
        if (c.typed != nullptr) {
            for (const char* p = c.typed; *p != '\0'; ++p)
                box->OnChar(static_cast<uint8_t>(*p));
        } else {
            box->OnKeyDown(c.deleting, 0);
        }
        EXPECT_EQ(box->GetDialogText(), c.result) << c.name;
        dialog.DestroyWindow();
    }
}

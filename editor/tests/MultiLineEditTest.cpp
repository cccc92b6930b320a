// The dialogs' text boxes of many lines: typed lines are read back, Enter presses the default button
// and Ctrl+Enter begins a line, the scroll bar follows the lines and moves them, and a text the box
// cannot hold whole reads back as given until the user changes it.
#include "editor/base/CMultiLineEdit.h"

#include <string>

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

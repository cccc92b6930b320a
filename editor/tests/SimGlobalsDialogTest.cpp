// The simulation globals dialog: rows labelled from the game's string set and "Global %d" past it, a
// tracer step refreshing only the rows that changed, a value typed in (text that is not a number stores
// 0), Esc leaving it open, and its place and column widths kept for the next one.
#include "editor/live/CSimGlobalsDialog.h"

#include "editor/app/COrvexApp.h"
#include "editor/base/WindowKinds.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/LiveObjectFixture.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "host/MessageBox.h"
#include "sim/tree/CommandCodes.h"

namespace {

// Gives each test an open resource file in a temporary folder holding three labels, and makes it
// the game's object file, so that rows 0 to 2 have names and later rows fall back to their number.
class SimGlobalsDialogTest : public InspectorTest {
protected:
    void SetUp() override {
        InspectorTest::SetUp();
        // The remembered place and widths outlive any one dialog, so they are reset here;
        // otherwise a test that closed a dialog would decide where the next test's opens.
        CSimGlobalsDialog::Memory() = CSimGlobalsDialog::Remembered{};
        uint8_t path[256];
        CopyCStrToPStr255(folder.File("Behavior.iff").c_str(), path);
        ASSERT_EQ(file.Create(path), 0);
        ASSERT_EQ(file.OpenPath(path), 0);
        StringSet labels;
        // Positions count from 1 and Count() + 1 appends: "Hour" goes in at 1, "Day" at 2 and
        // "Zoom" at 3, which the dialog shows on rows 0, 1 and 2.
        for (const char* label : {"Hour", "Day", "Zoom"})
            labels.InsertString(static_cast<int16_t>(labels.Count() + 1), label,
                                static_cast<int32_t>(std::strlen(label)));
        ASSERT_EQ(labels.Write(&file, CSimGlobalsDialog::kLabelSet), 0);
        game.objectFile = &file;
    }
    void TearDown() override {
        // The base teardown runs first, while game.objectFile still points at an open file; the
        // file is closed only after it.
        InspectorTest::TearDown();
        (void)file.Close();
    }
    // The menu command does not hand back the dialog, so the commander chain is searched for it.
    // Entries without a window are passed over and the last match wins; with no match the result
    // is null, which callers must check.
    static CSimGlobalsDialog* OpenFromMenu() {
        EXPECT_TRUE(gEditorApp->OnCommand(kCmdSimGlobalsDialog));
        CSimGlobalsDialog* found = nullptr;
        for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
            auto* dialog = dynamic_cast<CSimGlobalsDialog*>(c);
            if (dialog != nullptr && dialog->GetWindow() != nullptr)
                found = dialog;
        }
        return found;
    }

    TempFolder folder;
    IFFResFile file;
};

TEST_F(SimGlobalsDialogTest, RowsAreLabelledAndATracerStepRewritesOnlyChangedRows) {
    simulator.SetGlobal(1, 4);
    CSimGlobalsDialog* dialog = OpenFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWindowText(), "Simulation Globals");
    cJXReportListWindow* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), CSimGlobalsDialog::kRows);
    // Row 3 is the first past the three labels, and the number in the fallback text is the row
    // itself, counted from 0.
    const std::pair<int32_t, const char*> labels[] = {{0, "Hour"},     {1, "Day"},        {2, "Zoom"},
                                                      {3, "Global 3"}, {20, "Global 20"}, {31, "Global 31"}};
    for (const auto& [row, label] : labels)
        EXPECT_EQ(list->GetItemText(row, 0), label) << row;
    EXPECT_EQ(list->GetItemText(1, 1), "4");
    EXPECT_EQ(list->GetItemText(20, 1), "0");

    // Counts are compared with this baseline because filling the list on opening may already have
    // added to it. A step with no changed global must leave it alone; changing global 20 from 0 to
    // -6 adds exactly one.
    const int32_t written = dialog->GetRewriteCount();
    Commander::Broadcast(kCmdTraceObjectRan, 0);
    EXPECT_EQ(dialog->GetRewriteCount(), written);
    simulator.SetGlobal(20, -6);
    EXPECT_EQ(Commander::Broadcast(kCmdTraceObjectRan, 0), 1);
    EXPECT_EQ(dialog->GetRewriteCount(), written + 1);
    EXPECT_EQ(list->GetItemText(20, 1), "-6");
    // Update does the same.
    simulator.SetGlobal(5, 9);
    dialog->OnCommand(kControlGlobalsUpdate);
    EXPECT_EQ(dialog->GetRewriteCount(), written + 2);
    EXPECT_EQ(dialog->GetShownValue(5), "9");
}

TEST_F(SimGlobalsDialogTest, ATypedValueIsStoredAndEscLeavesTheDialogOpen) {
    CSimGlobalsDialog* dialog = OpenFromMenu();
    ASSERT_NE(dialog, nullptr);
    cJXReportListWindow* list = dialog->GetList();
    // The notifications below carry no row, so this click picks the row they edit.
    list->ClickItem(20, 0);
    // Both answers are queued before the first notification because the prompt runs inside
    // OnControlNotify: the value is already stored when it returns. The double click uses up "77",
    // the Enter key "lots".
    driver.Record({kControlPrompt, kControlStringEdit});
    driver.Next({TypeInto(kControlStringEdit, "77"), ClickOn(kControlOk)});
    driver.Next({TypeInto(kControlStringEdit, "lots"), ClickOn(kControlOk)});
    dialog->OnControlNotify(kControlGlobalsList, kJXNotifyDoubleClick);
    EXPECT_EQ(simulator.GetGlobal(20), 77);
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "Type in a new value for \"Global 20\"");
    EXPECT_EQ(driver.ShownText(0, kControlStringEdit), "0");
    EXPECT_EQ(list->GetItemText(20, 1), "77");
    // Global 20 holds 77 at this point, so reading 0 afterwards shows that "lots" was stored as 0
    // and not ignored.
    dialog->OnControlNotify(kControlGlobalsList, kJXNotifyRowEnter);
    EXPECT_EQ(simulator.GetGlobal(20), 0);
    EXPECT_EQ(driver.Started().size(), 2u);
    dialog->OnCommand(IDCANCEL);
    EXPECT_NE(dialog->GetWindow(), nullptr);
}

TEST_F(SimGlobalsDialogTest, TheNextDialogOpensWhereTheLastClosedWithItsWidths) {
    CSimGlobalsDialog* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    first->GetWindow()->SetRect(JXRect{40, 50, 300, 420});
    first->GetList()->SetColumnWidth(0, 80);
    first->OnClose();
    // With the first dialog gone, the one found next can only be the new one.
    EXPECT_EQ(CountOfKind(kKindSimGlobals), 0);
    CSimGlobalsDialog* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    JXRect rect{};
    second->GetWindow()->GetRect(&rect);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right, 300);
    EXPECT_EQ(rect.bottom, 420);
    EXPECT_EQ(second->GetList()->GetColumnWidth(0), 80);
    EXPECT_EQ(second->GetList()->GetColumnWidth(1), 66);
    // The list fills the client area 8 pixels in from its edges, below the button.
    const JXRect list = second->ControlRect(kControlGlobalsList);
    EXPECT_EQ(list.left, 8);
    EXPECT_EQ(list.right, second->ClientWidth() - 8);
    EXPECT_EQ(list.bottom, second->ClientHeight() - 8);
}

}  // namespace

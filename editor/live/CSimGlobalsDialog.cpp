/*
 * Shows the simulation's global values as labelled rows and lets the user edit one at a time.
 * OnInitDialog builds mRows once, binding each row to a global by its index; RefreshValues then
 * compares each value's text with the text last shown. It runs on the update button, on the
 * tracer's command and after an edit. OnClose stores the window rectangle and column widths in a
 * record shared by all instances, and the next Open uses them.
 */
#include "editor/live/CSimGlobalsDialog.h"

#include <cstdio>

#include "editor/app/EditorGameHost.h"
#include "editor/base/DialogTemplate.h"
#include "editor/base/WindowKinds.h"
#include "editor/dialogs/CGetString.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "host/MessageBox.h"
#include "resfile/base/StringSet.h"
#include "sim/tree/CommandCodes.h"

namespace {

constexpr int32_t kMargin = 8;

}  // namespace

// One record for the whole program, made at the first call and kept until exit. The window that
// closed last decides what it holds.
CSimGlobalsDialog::Remembered& CSimGlobalsDialog::Memory() {
    static Remembered remembered;
    return remembered;
}

CSimGlobalsDialog* CSimGlobalsDialog::Open() {
    CSimGlobalsDialog* dialog = Opened(new CSimGlobalsDialog());
    const Remembered& memory = Memory();
    // A remembered rectangle is used only when neither its left nor its top is negative; otherwise
    // the window stays where it was first placed.
    if (dialog != nullptr && memory.rect[0] >= 0 && memory.rect[1] >= 0) {
        dialog->GetWindow()->SetRect(JXRect{memory.rect[0], memory.rect[1], memory.rect[2], memory.rect[3]});
        // Lays the button and the list out for the restored size.
        dialog->OnSize();
    }
    return dialog;
}

CSimGlobalsDialog::CSimGlobalsDialog() : LiveObjectWindow(kDialogSimGlobals, kKindSimGlobals) {}

cJXReportListWindow* CSimGlobalsDialog::GetList() const {
    return dynamic_cast<cJXReportListWindow*>(GetDlgItem(kControlGlobalsList));
}

cIJXWin* CSimGlobalsDialog::CreateCustomControl(const DialogControlTemplate& control, cJXFont* font) {
    // The list gets the address of mRows itself, so the vector may be filled later, but it must
    // live as long as the list.
    return control.id == kControlGlobalsList ? NewValueList(font, &mRows) : nullptr;
}

bool CSimGlobalsDialog::OnInitDialog() {
    cJXReportListWindow* list = GetList();
    if (list == nullptr)
        return false;
    list->InsertColumn("Label", Memory().widths[0]);
    list->InsertColumn("Value", Memory().widths[1]);
    StringSet labels;
    IEditorGameHost* game = GetEditorGameHost();
    iResFile* objectFile = game != nullptr ? game->GetObjectFile() : nullptr;
    // Labels are optional: without a game host or an object file the set stays empty and the rows
    // get numbered names.
    if (objectFile != nullptr)
        (void)labels.Load(objectFile, kLabelSet);
    mRows.resize(kRows);
    for (int32_t i = 0; i < kRows; ++i) {
        ValueRow& row = mRows[static_cast<size_t>(i)];
        row.value.Init(nullptr, InspectorValue::kGlobal, i);
        char label[256];
        // Rows count from 0 and strings from 1, so row 0 takes string 1. With five labels, row 5
        // is the first to be named by number, "Global 5".
        if (i < labels.Count())
            labels.GetCString(static_cast<int16_t>(i + 1), label, sizeof label);
        else
            std::snprintf(label, sizeof label, "Global %d", static_cast<int>(i));
        row.label = label;
        list->InsertItem(i);
    }
    // Must follow the loop, since a row's value can be read only after its Init.
    RefreshValues();
    return true;
}

void CSimGlobalsDialog::RefreshValues() {
    bool changed = false;
    for (ValueRow& row : mRows) {
        std::string text = row.value.ToText();
        // Unchanged rows are skipped, so the list is repainted once when at least one text differs
        // and not at all otherwise. mRewrites counts the texts replaced.
        if (text == row.shown)
            continue;
        row.shown = std::move(text);
        ++mRewrites;
        changed = true;
    }
    if (changed && GetList() != nullptr)
        GetList()->Invalidate();
}

void CSimGlobalsDialog::EditValue() {
    cJXReportListWindow* list = GetList();
    const int32_t row = TakeEditedRow(list);
    // A negative row means there is nothing to edit.
    if (row < 0)
        return;
    // The row's item data, not its position in the list, is the index into mRows. The reference
    // stays good during the modal question because mRows is not resized after OnInitDialog.
    ValueRow& chosen = mRows[static_cast<size_t>(list->GetItemData(row))];
    CGetString ask;
    ask.SetPrompt("Type in a new value for \"" + chosen.label + "\"");
    ask.SetText(chosen.value.ToText());
    if (ask.DoModal() != IDOK)
        return;
    chosen.value.SetFromText(ask.GetText().c_str());
    // Reads the value back, so the row shows what the global now holds and not simply what was
    // typed. Other globals that changed meanwhile are brought up to date too.
    RefreshValues();
}

int16_t CSimGlobalsDialog::DoCommand(int16_t code, int32_t argument) {
    if (code == kCmdTraceObjectRan) {
        RefreshValues();
        return 1;
    }
    if (code == kCmdCloseEditorWindows) {
        // Goes through OnClose, so the place and the column widths are remembered here as well.
        OnClose();
        return 1;
    }
    return LiveObjectWindow::DoCommand(code, argument);
}

bool CSimGlobalsDialog::OnCommand(uint32_t id) {
    if (id == kControlGlobalsUpdate) {
        RefreshValues();
        return true;
    }
    return LiveObjectWindow::OnCommand(id);
}

void CSimGlobalsDialog::OnControlNotify(uint32_t id, uint32_t code) {
    if (id == kControlGlobalsList && (code == kJXNotifyDoubleClick || code == kJXNotifyRowEnter))
        EditValue();
}

// The button keeps its size in the top left corner and the list takes the rest. With a button of
// 80 by 20 in a client area of 300 by 200, the button lies at 8, 8, 88, 28 and the list at 8, 36,
// 292, 192.
void CSimGlobalsDialog::OnSize() {
    const JXRect button = ControlRect(kControlGlobalsUpdate);
    const int32_t width = button.right - button.left;
    const int32_t height = button.bottom - button.top;
    PlaceControl(kControlGlobalsUpdate, JXRect{kMargin, kMargin, kMargin + width, kMargin + height});
    PlaceControl(kControlGlobalsList,
                 JXRect{kMargin, kMargin + height + kMargin, ClientWidth() - kMargin, ClientHeight() - kMargin});
}

// The widths and the rectangle are read before DestroyWindow, while the list and the window still
// exist. Without a list or a window, the values remembered earlier stay.
void CSimGlobalsDialog::OnClose() {
    Remembered& memory = Memory();
    if (cJXReportListWindow* list = GetList()) {
        memory.widths[0] = list->GetColumnWidth(0);
        memory.widths[1] = list->GetColumnWidth(1);
    }
    if (GetWindow() != nullptr) {
        JXRect rect{};
        GetWindow()->GetRect(&rect);
        memory.rect = {rect.left, rect.top, rect.right, rect.bottom};
    }
    DestroyWindow();
}

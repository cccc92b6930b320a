#include "editor/primitives/EditPrim21Dialog.h"

#include "editor/diagrams/TreeDiagramBox.h"
#include "editor/dialogs/Alerts.h"
#include "editor/dialogs/UnwrittenEdit.h"
#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "resfile/files/iResFile.h"

namespace {
constexpr int32_t kListId = 0;  // words
constexpr int32_t kIndex = 2;
constexpr const char* kListName = "StringPrimitive string set";
}  // namespace

EditPrim21Dialog::EditPrim21Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimShowString) {}

void EditPrim21Dialog::ShowOperands() {
    if (WasDefault()) {
        SetWord(kListId, kPrimListShownStrings);
        SetWord(kIndex, 1);
    }
    // A list the file lacks starts empty: OK then writes it with the one string typed.
    if (PrivateFile() == nullptr || mStrings.Load(PrivateFile(), Word(kListId)) != 0)
        mStrings.FreeStrings();
    ResetItems(kControlPrimStringIndex);
    for (int16_t i = 1; i <= mStrings.Count(); ++i)
        AddItem(kControlPrimStringIndex, std::to_string(i));
    AddItem(kControlPrimStringIndex, "New");
    SelectItem(kControlPrimStringIndex, Word(kIndex) - 1);
    ShowChosenString();
}

void EditPrim21Dialog::ShowChosenString() {
    const int32_t position = GetSelectedItem(kControlPrimStringIndex);
    const char* text = mStrings.GetStringPtr(static_cast<int16_t>(position + 1));
    SetDlgItemText(kControlPrimStringText, text != nullptr ? text : "");
}

void EditPrim21Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimStringIndex)
        ShowChosenString();
}

void EditPrim21Dialog::OnOK() {
    const int32_t position = GetSelectedItem(kControlPrimStringIndex);
    const int16_t index = position >= 0 ? static_cast<int16_t>(position + 1) : Word(kIndex);
    const std::string text = GetDlgItemText(kControlPrimStringText);
    mStrings.SetString(index, text.c_str(), static_cast<int32_t>(text.size()));
    uint8_t name[256];
    TreeTextToPStr(kListName, name);
    mStrings.SetName(name);
    // The dialogs this is modelled on stored the index even when the list could not be written, so a
    // "New" string pointed past the list's end. A refused write is told and the dialog stays open with
    // the edit: OK again once the file is writable, or Cancel, and the node keeps its operands.
    // The file is asked afresh: it may have been made writable since the last refusal.
    iResFile* file = PrivateFile();
    if (file == nullptr || file->IsWritable() == 0 || mStrings.Write(file, Word(kListId)) != 0) {
        if (file != nullptr)
            file->SetError(0);
        uint8_t message[256];
        TreeTextToPStr(KeptInDialog("The string list", file), message);
        ShowEditorAlert(message);
        return;
    }
    PrivateFile()->Update();  // the list's new name
    SetWord(kIndex, index);
    EditPrimDialog::OnOK();
}

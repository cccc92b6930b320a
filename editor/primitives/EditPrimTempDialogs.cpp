/*
 * Shows operand word 0 as a number in one line input and writes it back on OK, for two dialogs
 * that differ only in their template.
 */
#include "editor/primitives/EditPrimTempDialogs.h"

#include "editor/resources/DialogIds.h"

void EditPrimTempDialog::ShowOperands() {
    ShowNumber(kControlPrimStackVar, Word(0));
}

void EditPrimTempDialog::OnOK() {
    SetWord(0, static_cast<int16_t>(ReadNumber(kControlPrimStackVar)));
    EditPrimDialog::OnOK();
}

void EditPrimTempDialog::OnDefaults() {
    ShowNumber(kControlPrimStackVar, 0);
    SetWord(0, 0);
}

EditPrim09Dialog::EditPrim09Dialog(const EditPrimArgs& args) : EditPrimTempDialog(args, kDialogPrimDeltaMove) {}

EditPrim11Dialog::EditPrim11Dialog(const EditPrimArgs& args) : EditPrimTempDialog(args, kDialogPrimDistanceTo) {}

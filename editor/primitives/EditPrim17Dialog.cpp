/*
 * Edits a typed stack variable number and a list choice, both stored as words on OK.
 */
#include "editor/primitives/EditPrim17Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

EditPrim17Dialog::EditPrim17Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimIdleForInput) {}

void EditPrim17Dialog::ShowOperands() {
    FillGlobalList(kControlPrimInterruptible, kPrimListInterruptible);
    ShowNumber(kControlPrimInputStackVar, Word(0));
    SelectItem(kControlPrimInterruptible, Word(2));
}

void EditPrim17Dialog::OnOK() {
    // The number is cut to 16 bits but not checked against a range here.
    SetWord(0, static_cast<int16_t>(ReadNumber(kControlPrimInputStackVar)));
    StoreListWord(kControlPrimInterruptible, 2);
    EditPrimDialog::OnOK();
}

// Updates block and controls together; the list's default is its second entry, position 1.
void EditPrim17Dialog::OnDefaults() {
    SetWord(0, 0);
    SetWord(2, 1);
    ShowNumber(kControlPrimInputStackVar, 0);
    SelectItem(kControlPrimInterruptible, 1);
}

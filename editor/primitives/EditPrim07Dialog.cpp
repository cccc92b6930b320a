/*
 * Edits two list choices, each stored as a word holding the list position. The lists are filled
 * before anything is selected in them.
 */
#include "editor/primitives/EditPrim07Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

EditPrim07Dialog::EditPrim07Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimUpdate) {}

void EditPrim07Dialog::ShowOperands() {
    FillGlobalList(kControlPrimUpdateObject, kPrimListUpdateWhose);
    FillGlobalList(kControlPrimLhsOwner, kPrimListUpdateWhat);
    // Writes the zeros into the block at once, before OK, and selects the first entries itself,
    // hence the early return.
    if (WasDefault()) {
        OnDefaults();
        return;
    }
    SelectItem(kControlPrimUpdateObject, Word(0));
    // A stored -1 selects position 0, and OK then stores 0.
    SelectItem(kControlPrimLhsOwner, Word(2) < 0 ? 0 : Word(2));
}

void EditPrim07Dialog::OnOK() {
    StoreListWord(kControlPrimUpdateObject, 0);
    StoreListWord(kControlPrimLhsOwner, 2);
    EditPrimDialog::OnOK();
}

void EditPrim07Dialog::OnDefaults() {
    SetWord(0, 0);
    SetWord(2, 0);
    SelectItem(kControlPrimUpdateObject, 0);
    SelectItem(kControlPrimLhsOwner, 0);
}

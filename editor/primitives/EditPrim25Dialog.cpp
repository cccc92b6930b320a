/*
 * Edits two operand words, a list position at offset 0 and a typed amount at offset 2. The list is
 * filled before its row is selected, and OnDefaults sets operands and controls together so that
 * they agree.
 */
#include "editor/primitives/EditPrim25Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

EditPrim25Dialog::EditPrim25Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimSubtractBudget) {}

void EditPrim25Dialog::ShowOperands() {
    FillGlobalList(kControlPrimBreakOwner, kPrimListBudgetAmount);
    SelectItem(kControlPrimBreakOwner, Word(0));
    ShowNumber(kControlPrimBudgetAmount, Word(2));
}

void EditPrim25Dialog::OnOK() {
    StoreListWord(kControlPrimBreakOwner, 0);
    SetWord(2, static_cast<int16_t>(ReadNumber(kControlPrimBudgetAmount)));
    EditPrimDialog::OnOK();
}

void EditPrim25Dialog::OnDefaults() {
    SetWord(0, 0);
    SetWord(2, 0);
    SelectItem(kControlPrimBreakOwner, 0);
    ShowNumber(kControlPrimBudgetAmount, 0);
}

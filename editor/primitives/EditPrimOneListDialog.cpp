/*
 * Ties a single global list to word 0 of the block, with the control and list id given by the
 * constructor. The position in the list is the stored value, so the order of the list's entries is
 * part of the data format.
 */
#include "editor/primitives/EditPrimOneListDialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/XObjLang.h"

EditPrimOneListDialog::EditPrimOneListDialog(const EditPrimArgs& args, uint32_t templateId, uint32_t listControl,
                                             int16_t listId)
    : EditPrimDialog(args, templateId), mListControl(listControl), mListId(listId) {}

void EditPrimOneListDialog::ShowOperands() {
    FillGlobalList(mListControl, mListId);
    // Zero is the first entry's position, so a default node opens with a choice made.
    if (WasDefault())
        SetWord(0, 0);
    SelectItem(mListControl, Word(0));
}

void EditPrimOneListDialog::OnOK() {
    // With nothing chosen, word 0 keeps its value, as when it lies past the list's end.
    StoreListWord(mListControl, 0);
    EditPrimDialog::OnOK();
}

void EditPrimOneListDialog::OnDefaults() {
    SetWord(0, 0);
    SelectItem(mListControl, 0);
}

EditPrim01Dialog::EditPrim01Dialog(const EditPrimArgs& args)
    : EditPrimOneListDialog(args, kDialogPrimSearch, kControlPrimSearchCall, XObjLang::kGlobalCallsSet) {}

EditPrim14Dialog::EditPrim14Dialog(const EditPrimArgs& args)
    : EditPrimOneListDialog(args, kDialogPrimFindFunctional, kControlPrimFunction, kPrimListFunctions) {}

EditPrim18Dialog::EditPrim18Dialog(const EditPrimArgs& args)
    : EditPrimOneListDialog(args, kDialogPrimKillObject, kControlPrimBreakOwner, kPrimListKillWhom) {}

// Uses the same function list as Find Functional Object, so a given number names the same entry in
// both.
EditPrim20Dialog::EditPrim20Dialog(const EditPrimArgs& args)
    : EditPrimOneListDialog(args, kDialogPrimCallFunctional, kControlPrimFunction, kPrimListFunctions) {}

EditPrim22Dialog::EditPrim22Dialog(const EditPrimArgs& args)
    : EditPrimOneListDialog(args, kDialogPrimLookTowards, kControlPrimLookKind, XObjLang::kLookTowardsSet) {}

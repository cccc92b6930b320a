#include "editor/primitives/EditPrimOneListDialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/XObjLang.h"

EditPrimOneListDialog::EditPrimOneListDialog(iResFile* globalFile, Behavior* behavior, int16_t opcode,
                                             int16_t* operands, bool wasDefault, bool editable, uint32_t templateId,
                                             uint32_t listControl, int16_t listId)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, templateId),
      mListControl(listControl),
      mListId(listId) {}

void EditPrimOneListDialog::ShowOperands() {
    FillGlobalList(mListControl, mListId);
    if (WasDefault())
        SetWord(0, 0);
    SelectItem(mListControl, Word(0));
}

void EditPrimOneListDialog::OnOK() {
    StoreListWord(mListControl, 0);
    EditPrimDialog::OnOK();
}

void EditPrimOneListDialog::OnDefaults() {
    SetWord(0, 0);
    SelectItem(mListControl, 0);
}

EditPrim01Dialog::EditPrim01Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOneListDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimSearch,
                            kControlPrimSearchCall, XObjLang::kGlobalCallsSet) {}

EditPrim14Dialog::EditPrim14Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOneListDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimFindFunctional,
                            kControlPrimFunction, kPrimListFunctions) {}

EditPrim18Dialog::EditPrim18Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOneListDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimKillObject,
                            kControlPrimBreakOwner, kPrimListKillWhom) {}

EditPrim20Dialog::EditPrim20Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOneListDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimCallFunctional,
                            kControlPrimFunction, kPrimListFunctions) {}

EditPrim22Dialog::EditPrim22Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOneListDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimLookTowards,
                            kControlPrimLookKind, XObjLang::kLookTowardsSet) {}

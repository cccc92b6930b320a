#include "editor/primitives/EditPrimPickerDialogs.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/XObjLang.h"

EditPrimPickerDialog::EditPrimPickerDialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                           bool wasDefault, bool editable, uint32_t templateId,
                                           std::vector<PrimField> fields, uint32_t numberControl, bool mirrored)
    : EditPrimFieldsDialog(globalFile, behavior, opcode, operands, wasDefault, editable, templateId, std::move(fields)),
      mNumberControl(numberControl),
      mMirrored(mirrored) {}

void EditPrimPickerDialog::ShowOperands() {
    EditPrimFieldsDialog::ShowOperands();
    FillGlobalList(kControlPrimMotivePicker, XObjLang::kMotiveNamesSet);
    SelectItem(kControlPrimMotivePicker, ReadNumber(mNumberControl));
}

void EditPrimPickerDialog::OnDefaults() {
    EditPrimFieldsDialog::OnDefaults();
    if (mMirrored)
        SelectItem(kControlPrimMotivePicker, 0);
}

void EditPrimPickerDialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimMotivePicker && GetSelectedItem(id) >= 0)
        ShowNumber(mNumberControl, GetSelectedItem(id));
}

void EditPrimPickerDialog::OnEditKillFocus(uint32_t id) {
    if (mMirrored && id == mNumberControl)
        SelectItem(kControlPrimMotivePicker, ReadNumber(id));
}

EditPrim34Dialog::EditPrim34Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimPickerDialog(
          globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimNeedExpression,
          {ListByte(kControlPrimNeedSelector, XObjLang::kSourceOwnersSet, 0), NumberByte(kControlPrimNeedIndex, 1),
           ListWord(kControlPrimNeedOperator, kPrimListOperators, 6), OwnerWord(kControlPrimOperator, 2),
           NumberWord(kControlPrimFirstOption, 4)},
          kControlPrimNeedIndex, false) {}

EditPrim35Dialog::EditPrim35Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimPickerDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimGetTreeTableValue,
                           {NumberWord(kControlPrimMotiveNumber, 0), NumberWord(kControlPrimTempNumber, 2)},
                           kControlPrimMotiveNumber, true) {}

/*
 * Adds a list of motive names to a field dialog as a second way to enter one number. The picker is
 * no field of the table: a choice is copied into the number control, and OK stores only that.
 * OutOfRange checks the same control before OK goes through.
 */
#include "editor/primitives/EditPrimPickerDialogs.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/XObjLang.h"
#include "sim/person/MotiveModel.h"

EditPrimPickerDialog::EditPrimPickerDialog(const EditPrimArgs& args, uint32_t templateId, std::vector<PrimField> fields,
                                           uint32_t numberControl, bool mirrored)
    : EditPrimFieldsDialog(args, templateId, std::move(fields)), mNumberControl(numberControl), mMirrored(mirrored) {}

void EditPrimPickerDialog::ShowOperands() {
    // The base class must run first, since the picker's selection is read from the number control
    // it fills.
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
    // Without a choice the typed number is left alone.
    if (id == kControlPrimMotivePicker && GetSelectedItem(id) >= 0)
        ShowNumber(mNumberControl, GetSelectedItem(id));
}

void EditPrimPickerDialog::OnEditKillFocus(uint32_t id) {
    // A mirrored picker follows typing only once the input loses the focus, not at each key.
    if (mMirrored && id == mNumberControl)
        SelectItem(kControlPrimMotivePicker, ReadNumber(id));
}

std::string EditPrimPickerDialog::OutOfRange() const {
    return RangeText("motive number", ReadNumber(mNumberControl), MotiveModel::kCount);
}

// The first source is a byte, and OwnerWord makes only word fields, so ListByte names the owner
// list directly.
EditPrim34Dialog::EditPrim34Dialog(const EditPrimArgs& args)
    : EditPrimPickerDialog(
          args, kDialogPrimNeedExpression,
          {ListByte(kControlPrimNeedSelector, XObjLang::kSourceOwnersSet, 0), NumberByte(kControlPrimNeedIndex, 1),
           ListWord(kControlPrimNeedOperator, kPrimListOperators, 6), OwnerWord(kControlPrimOperator, 2),
           NumberWord(kControlPrimFirstOption, 4)},
          kControlPrimNeedIndex, false) {}

// Only the motive number is checked for range; the temp number is stored as typed, cut to a word.
EditPrim35Dialog::EditPrim35Dialog(const EditPrimArgs& args)
    : EditPrimPickerDialog(args, kDialogPrimGetTreeTableValue,
                           {NumberWord(kControlPrimMotiveNumber, 0), NumberWord(kControlPrimTempNumber, 2)},
                           kControlPrimMotiveNumber, true) {}

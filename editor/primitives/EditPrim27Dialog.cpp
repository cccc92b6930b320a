/*
 * Edits three operand bytes through lists, two of them signed and offset from their row positions.
 * Refresh draws the rows from the operands after the lists are filled and after Defaults, while
 * OnOK stores them using the same offset.
 */
#include "editor/primitives/EditPrim27Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

namespace {
constexpr int32_t kWhere = 2;  // bytes
constexpr int32_t kFace = 3;
constexpr int32_t kInterruptible = 6;
constexpr int32_t kFirstPlace = -2;  // the value of a list's first entry
}  // namespace

EditPrim27Dialog::EditPrim27Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimGotoRelative) {}

void EditPrim27Dialog::ShowOperands() {
    FillGlobalList(kControlPrimGotoWhere, kPrimListGotoWhere);
    FillGlobalList(kControlPrimGotoFace, kPrimListGotoFace);
    FillGlobalList(kControlPrimInterruptible, kPrimListInterruptible);
    Refresh();
}

void EditPrim27Dialog::Refresh() {
    // The cast restores the sign before the offset is removed: 0xFE is -2 and selects row 0, and 0
    // selects row 2. Without it 0xFE would ask for row 256.
    SelectItem(kControlPrimGotoWhere, static_cast<int8_t>(Byte(kWhere)) - kFirstPlace);
    SelectItem(kControlPrimGotoFace, static_cast<int8_t>(Byte(kFace)) - kFirstPlace);
    SelectItem(kControlPrimInterruptible, Byte(kInterruptible));
}

void EditPrim27Dialog::OnOK() {
    StoreListByte(kControlPrimGotoWhere, kWhere, kFirstPlace);
    StoreListByte(kControlPrimGotoFace, kFace, kFirstPlace);
    StoreListByte(kControlPrimInterruptible, kInterruptible);
    EditPrimDialog::OnOK();
}

void EditPrim27Dialog::OnDefaults() {
    SetByte(kWhere, 0);
    SetByte(kFace, 0);
    SetByte(kInterruptible, 1);
    Refresh();
}

#include "editor/primitives/EditPrimOwnerDataDialogs.h"

#include "editor/resources/DialogIds.h"
#include "sim/tree/DataSource.h"

namespace {
constexpr int16_t kDefaultOwner = kSourceMyData;
}  // namespace

EditPrimOwnerDataDialog::EditPrimOwnerDataDialog(iResFile* globalFile, Behavior* behavior, int16_t opcode,
                                                 int16_t* operands, bool wasDefault, bool editable, uint32_t templateId,
                                                 uint32_t ownerControl, uint32_t dataControl)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, templateId),
      mOwnerControl(ownerControl),
      mDataControl(dataControl) {}

void EditPrimOwnerDataDialog::ShowOperands() {
    FillOwnerList(mOwnerControl);
    SelectItem(mOwnerControl, Word(2));
    ShowNumber(mDataControl, Word(0));
}

void EditPrimOwnerDataDialog::OnOK() {
    StoreListWord(mOwnerControl, 2);
    SetWord(0, static_cast<int16_t>(ReadNumber(mDataControl)));
    EditPrimDialog::OnOK();
}

void EditPrimOwnerDataDialog::OnDefaults() {
    SetWord(0, 0);
    SetWord(2, kDefaultOwner);
    ShowNumber(mDataControl, 0);
    SelectItem(mOwnerControl, kDefaultOwner);
}

EditPrim12Dialog::EditPrim12Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOwnerDataDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimDirectionTo,
                              kControlPrimResultOwner, kControlPrimResultData) {}

EditPrim15Dialog::EditPrim15Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimOwnerDataDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimBreak,
                              kControlPrimBreakOwner, kControlPrimBreakData) {}

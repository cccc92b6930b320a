/*
 * Edits a source and its data number as a pair, with the two control ids given by the constructor.
 * The source sits in the later word, so word 2 belongs to the list and word 0 to the line input.
 */
#include "editor/primitives/EditPrimOwnerDataDialogs.h"

#include "editor/resources/DialogIds.h"
#include "sim/tree/DataSource.h"

namespace {
constexpr int16_t kDefaultOwner = kSourceMyData;
}  // namespace

EditPrimOwnerDataDialog::EditPrimOwnerDataDialog(const EditPrimArgs& args, uint32_t templateId, uint32_t ownerControl,
                                                 uint32_t dataControl)
    : EditPrimDialog(args, templateId), mOwnerControl(ownerControl), mDataControl(dataControl) {}

void EditPrimOwnerDataDialog::ShowOperands() {
    FillOwnerList(mOwnerControl);
    SelectItem(mOwnerControl, Word(2));
    ShowNumber(mDataControl, Word(0));
}

void EditPrimOwnerDataDialog::OnOK() {
    StoreListWord(mOwnerControl, 2);
    // Unlike the list, the number is stored whatever the input holds, cut to 16 bits: 65535
    // becomes -1.
    SetWord(0, static_cast<int16_t>(ReadNumber(mDataControl)));
    EditPrimDialog::OnOK();
}

void EditPrimOwnerDataDialog::OnDefaults() {
    SetWord(0, 0);
    // Block and controls are set alike, so a following OK stores the same pair again.
    SetWord(2, kDefaultOwner);
    ShowNumber(mDataControl, 0);
    SelectItem(mOwnerControl, kDefaultOwner);
}

EditPrim12Dialog::EditPrim12Dialog(const EditPrimArgs& args)
    : EditPrimOwnerDataDialog(args, kDialogPrimDirectionTo, kControlPrimResultOwner, kControlPrimResultData) {}

EditPrim15Dialog::EditPrim15Dialog(const EditPrimArgs& args)
    : EditPrimOwnerDataDialog(args, kDialogPrimBreak, kControlPrimBreakOwner, kControlPrimBreakData) {}

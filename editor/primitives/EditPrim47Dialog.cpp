/*
 * Moves the Reach operands from the block to the controls at opening and back at OK. ShowOperands
 * fills both lists before it selects in them, and ShowForTarget then fits the other controls to
 * the target, as it does again when the user picks a new one.
 */
#include "editor/primitives/EditPrim47Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

namespace {
constexpr int32_t kReachMyHand = 0;
constexpr int32_t kReachSlotInStackVar = 1;
constexpr int32_t kReachOwnTarget = 2;
}  // namespace

EditPrim47Dialog::EditPrim47Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimReach) {}

void EditPrim47Dialog::ShowOperands() {
    FillGlobalList(kControlPrimReachTarget, kPrimListReachTargets);
    FillGlobalList(kControlPrimSlot, kPrimListSlotNumbers);
    if (WasDefault()) {
        OnDefaults();
        return;
    }
    SelectItem(kControlPrimReachTarget, Word(0));
    SelectItem(kControlPrimSlot, Word(4));
    CheckDlgButton(kControlPrimFirstOption, Word(2) != 0);
    ShowForTarget();
}

void EditPrim47Dialog::ShowForTarget() {
    const int32_t target = GetSelectedItem(kControlPrimReachTarget);
    // A list without a choice gives a negative position, which equals neither constant, so the
    // slot controls stay visible then.
    const bool slotShown = target != kReachMyHand && target != kReachOwnTarget;
    ShowControl(kControlPrimSlot, slotShown);
    ShowControl(kControlPrimSlotLabel, slotShown);
    ShowControl(kControlPrimFirstOption, target != kReachOwnTarget);
}

void EditPrim47Dialog::OnListChosen(uint32_t id) {
    if (id == kControlPrimReachTarget)
        ShowForTarget();
}

void EditPrim47Dialog::OnOK() {
    // The target is stored first because the test below reads it back from the block. Target 1
    // with slot 5 gives words 0 and 4 the values 1 and 5; target 0 clears word 4.
    StoreListWord(kControlPrimReachTarget, 0);
    SetWord(2, IsDlgButtonChecked(kControlPrimFirstOption) ? 1 : 0);
    if (Word(0) == kReachSlotInStackVar)
        StoreListWord(kControlPrimSlot, 4);
    else
        SetWord(4, 0);
    EditPrimDialog::OnOK();
}

void EditPrim47Dialog::OnDefaults() {
    SelectItem(kControlPrimReachTarget, 0);
    SelectItem(kControlPrimSlot, 0);
    CheckDlgButton(kControlPrimFirstOption, true);
    ShowForTarget();
}

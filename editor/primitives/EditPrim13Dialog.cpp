/*
 * Edits two small numbers that share the first word of the block, one byte each. Typed values
 * reach the block on OK.
 */
#include "editor/primitives/EditPrim13Dialog.h"

#include "editor/resources/DialogIds.h"

namespace {
constexpr int32_t kInteraction = 0;
constexpr int32_t kStackVar = 1;
}  // namespace

EditPrim13Dialog::EditPrim13Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimPushAction) {}

void EditPrim13Dialog::ShowOperands() {
    // Replaces the default block's contents before they are shown, and does so in the block
    // itself, not just on screen.
    if (WasDefault()) {
        SetByte(kInteraction, 0);
        SetByte(kStackVar, 0);
    }
    ShowNumber(kControlPrimPushStackVar, Byte(kStackVar));
    ShowNumber(kControlPrimPushInteraction, Byte(kInteraction));
}

void EditPrim13Dialog::OnOK() {
    // The cast keeps the low eight bits: 300 is stored as 44.
    SetByte(kStackVar, static_cast<uint8_t>(ReadNumber(kControlPrimPushStackVar)));
    SetByte(kInteraction, static_cast<uint8_t>(ReadNumber(kControlPrimPushInteraction)));
    EditPrimDialog::OnOK();
}

void EditPrim13Dialog::OnDefaults() {
    SetByte(kInteraction, 0);
    SetByte(kStackVar, 0);
    ShowNumber(kControlPrimPushStackVar, 0);
    ShowNumber(kControlPrimPushInteraction, 0);
}

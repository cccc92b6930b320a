/*
 * Moves a source byte, a signed data word and a rating byte between the node's operands and the
 * controls. The source list is filled before a row is selected in it, and OnDefaults changes
 * operands and controls together.
 */
#include "editor/primitives/EditPrim19Dialog.h"

#include "editor/primitives/OperandNumber.h"
#include "editor/resources/DialogIds.h"
#include "sim/tree/DataSource.h"

namespace {
constexpr int32_t kData = 0;  // word
constexpr int32_t kOwner = 2;
constexpr int32_t kAttenuation = 3;
constexpr int32_t kMostAttenuation = 100;
}  // namespace

EditPrim19Dialog::EditPrim19Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimFindActionNew) {}

void EditPrim19Dialog::ShowOperands() {
    FillOwnerList(kControlPrimBreakOwner);
    SelectItem(kControlPrimBreakOwner, Byte(kOwner));
    ShowNumber(kControlPrimBreakData, Word(kData));
    ShowNumber(kControlPrimAttenuation, Byte(kAttenuation));
}

void EditPrim19Dialog::OnOK() {
    StoreListByte(kControlPrimBreakOwner, kOwner);
    SetWord(kData, static_cast<int16_t>(ReadNumber(kControlPrimBreakData)));
    // Clamped before it is narrowed to a byte: 300 is stored as 100, where the cast alone would
    // leave 44, and -5 is stored as 0.
    SetByte(kAttenuation, static_cast<uint8_t>(ClampNumber(ReadNumber(kControlPrimAttenuation), 0, kMostAttenuation)));
    EditPrimDialog::OnOK();
}

void EditPrim19Dialog::OnDefaults() {
    SetByte(kOwner, static_cast<uint8_t>(kSourceLiteral));
    SetWord(kData, 0);
    SetByte(kAttenuation, kMostAttenuation);
    SelectItem(kControlPrimBreakOwner, kSourceLiteral);
    ShowNumber(kControlPrimBreakData, 0);
    ShowNumber(kControlPrimAttenuation, kMostAttenuation);
}

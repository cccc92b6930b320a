/*
 * Edits a motive expression of five fields that together fill the eight-byte block. Refresh copies
 * the block to the controls, and OnOK copies all the controls back; choices made in between are
 * not stored as they happen.
 */
#include "editor/primitives/EditPrim16Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/tree/DataSource.h"

namespace {
constexpr int32_t kWhose = 0;  // byte
constexpr int32_t kTemp = 1;   // byte
constexpr int32_t kOwner = 2;  // words from here
constexpr int32_t kData = 4;
constexpr int32_t kOperator = 6;
}  // namespace

EditPrim16Dialog::EditPrim16Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimMotiveExpression) {}

// The lists must be filled before Refresh can select in them.
void EditPrim16Dialog::ShowOperands() {
    FillGlobalList(kControlPrimWhoseMotive, kPrimListWhoseMotives);
    FillGlobalList(kControlPrimMotiveOperator, kPrimListOperators);
    FillOwnerList(kControlPrimMotiveOwner);
    Refresh();
}

void EditPrim16Dialog::Refresh() {
    SelectItem(kControlPrimWhoseMotive, Byte(kWhose));
    ShowNumber(kControlPrimMotiveTemp, Byte(kTemp));
    SelectItem(kControlPrimMotiveOperator, Word(kOperator));
    SelectItem(kControlPrimMotiveOwner, Word(kOwner));
    ShowNumber(kControlPrimMotiveData, Word(kData));
}

void EditPrim16Dialog::OnOK() {
    StoreListByte(kControlPrimWhoseMotive, kWhose);
    // Cut to a byte, so 258 becomes 2 and cannot spill into the neighbouring field.
    SetByte(kTemp, static_cast<uint8_t>(ReadNumber(kControlPrimMotiveTemp)));
    StoreListWord(kControlPrimMotiveOperator, kOperator);
    StoreListWord(kControlPrimMotiveOwner, kOwner);
    SetWord(kData, static_cast<int16_t>(ReadNumber(kControlPrimMotiveData)));
    EditPrimDialog::OnOK();
}

// Changes the block first and lets Refresh show it, so block and controls agree without waiting
// for OK.
void EditPrim16Dialog::OnDefaults() {
    SetByte(kWhose, 0);
    SetByte(kTemp, 0);
    SetWord(kOwner, kSourceLiteral);
    SetWord(kData, 0);
    SetWord(kOperator, 0);
    Refresh();
}

/*
 * Edits five consecutive operand bytes, one of which, the variable's number, appears both as a
 * typed number and as a row of names. Refresh draws the controls from the operands, both on
 * opening and after Defaults. The two event handlers only keep the number and the name in step;
 * the operands wait for OnOK.
 */
#include "editor/primitives/EditPrim24Dialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/XObjLang.h"

namespace {
constexpr int32_t kSetGet = 0;  // bytes
constexpr int32_t kNumber = 1;
constexpr int32_t kLocal = 2;
constexpr int32_t kWhose = 3;
constexpr int32_t kMissing = 4;
}  // namespace

EditPrim24Dialog::EditPrim24Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimRelationship) {}

void EditPrim24Dialog::ShowOperands() {
    FillGlobalList(kControlPrimRelationSetGet, kPrimListRelationSetGet);
    FillPrivateList(kControlPrimRelationNames, XObjLang::kRelationshipNamesSet);
    FillGlobalList(kControlPrimRelationWhose, XObjLang::kRelationshipOwnersSet);
    FillGlobalList(kControlPrimRelationMissing, kPrimListRelationMissing);
    // Has to come before Refresh, which would otherwise show whatever bytes the default node held.
    if (WasDefault()) {
        for (int32_t i = kSetGet; i <= kMissing; ++i)
            SetByte(i, 0);
    }
    Refresh();
}

void EditPrim24Dialog::Refresh() {
    SelectItem(kControlPrimRelationSetGet, Byte(kSetGet));
    ShowNumber(kControlPrimRelationNumber, Byte(kNumber));
    SelectItem(kControlPrimRelationNames, Byte(kNumber));
    ShowNumber(kControlPrimRelationLocal, Byte(kLocal));
    SelectItem(kControlPrimRelationWhose, Byte(kWhose));
    SelectItem(kControlPrimRelationMissing, Byte(kMissing));
}

void EditPrim24Dialog::OnEditKillFocus(uint32_t id) {
    const int32_t typed = ReadNumber(kControlPrimRelationNumber);
    // The name follows when the number input loses focus, not at each keystroke, and is left alone
    // when it already matches.
    if (id == kControlPrimRelationNumber && typed != GetSelectedItem(kControlPrimRelationNames))
        SelectItem(kControlPrimRelationNames, typed);
}

void EditPrim24Dialog::OnListChosen(uint32_t id) {
    const int32_t position = GetSelectedItem(kControlPrimRelationNames);
    if (id == kControlPrimRelationNames && position != ReadNumber(kControlPrimRelationNumber))
        ShowNumber(kControlPrimRelationNumber, position);
}

void EditPrim24Dialog::OnOK() {
    StoreListByte(kControlPrimRelationSetGet, kSetGet);
    // Taken from the number input and not from the names, so a variable that has no name in the
    // list can still be chosen.
    SetByte(kNumber, static_cast<uint8_t>(ReadNumber(kControlPrimRelationNumber)));
    SetByte(kLocal, static_cast<uint8_t>(ReadNumber(kControlPrimRelationLocal)));
    StoreListByte(kControlPrimRelationWhose, kWhose);
    StoreListByte(kControlPrimRelationMissing, kMissing);
    EditPrimDialog::OnOK();
}

void EditPrim24Dialog::OnDefaults() {
    for (int32_t i = kSetGet; i <= kMissing; ++i)
        SetByte(i, 0);
    Refresh();
}

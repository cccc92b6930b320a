/*
 * Edits an object definition's GUID and two list positions. FillObjectDefinitionList fills the
 * list and returns the GUIDs kept in mGuids; ShowOperands looks up the stored GUID there to select
 * a row, and OnOK indexes it with the chosen row.
 */
#include "editor/primitives/EditPrim42Dialog.h"

#include "editor/primitives/ObjectDefinitionList.h"
#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"

namespace {
constexpr uint32_t kNoDefinition = 0xFFFFFFFFu;
constexpr int32_t kPlacementByte = 4;
constexpr int32_t kSpecialByte = 5;
}  // namespace

EditPrim42Dialog::EditPrim42Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimCreateObject) {}

// The low half in word 0, the high half in word 2, as the simulation reads it.
uint32_t EditPrim42Dialog::Guid() const {
    // Each half passes through uint16_t first, because a negative low word such as 0x8001 would
    // otherwise extend its sign over the high half. Words 0x5678 and 0x1234 give 0x12345678.
    return static_cast<uint16_t>(Word(0)) | (static_cast<uint32_t>(static_cast<uint16_t>(Word(2))) << 16);
}

void EditPrim42Dialog::SetGuid(uint32_t guid) {
    SetWord(0, static_cast<int16_t>(guid & 0xFFFFu));
    SetWord(2, static_cast<int16_t>(guid >> 16));
}

void EditPrim42Dialog::ShowOperands() {
    mGuids = FillObjectDefinitionList(this, kControlPrimDefinition);
    FillGlobalList(kControlPrimPlacement, kPrimListPlacements);
    FillGlobalList(kControlPrimSpecialCreation, kPrimListSpecialCreation);
    SelectItem(kControlPrimDefinition, FindDefinitionPosition(mGuids, Guid()));
    SelectItem(kControlPrimPlacement, Byte(kPlacementByte));
    SelectItem(kControlPrimSpecialCreation, Byte(kSpecialByte));
}

void EditPrim42Dialog::OnOK() {
    const int32_t chosen = GetSelectedItem(kControlPrimDefinition);
    // The upper bound matters as well as the lower: a row with no GUID behind it is stored as no
    // definition instead of reading past the vector.
    SetGuid(chosen >= 0 && chosen < static_cast<int32_t>(mGuids.size()) ? mGuids[static_cast<size_t>(chosen)]
                                                                        : kNoDefinition);
    StoreListByte(kControlPrimPlacement, kPlacementByte);
    StoreListByte(kControlPrimSpecialCreation, kSpecialByte);
    EditPrimDialog::OnOK();
}

void EditPrim42Dialog::OnDefaults() {
    SetGuid(0);
    SetByte(kPlacementByte, 0);
    SetByte(kSpecialByte, 0);
    SelectItem(kControlPrimDefinition, 0);
    SelectItem(kControlPrimPlacement, 0);
    SelectItem(kControlPrimSpecialCreation, 0);
}

/*
 * Drives a whole dialog from its table of fields, so a new primitive of this kind needs only a
 * constructor. ShowOperands, OnOK and OnDefaults walk the table in order and switch on the field's
 * kind; FieldValue and SetFieldValue hide whether a field is a word or a byte. The table's offsets
 * and widths are not checked, so they must stay within the 8 bytes, with words at even offsets.
 */
#include "editor/primitives/EditPrimFieldsDialog.h"

#include "editor/primitives/PrimitiveLists.h"
#include "editor/resources/DialogIds.h"
#include "sim/object/XObjLang.h"

EditPrimFieldsDialog::EditPrimFieldsDialog(const EditPrimArgs& args, uint32_t templateId, std::vector<PrimField> fields)
    : EditPrimDialog(args, templateId), mFields(std::move(fields)) {}

int32_t EditPrimFieldsDialog::FieldValue(const PrimField& field) const {
    // A word keeps its sign and a byte does not: all bits set read as -1 from a word and as 255
    // from a byte.
    return field.width == 2 ? Word(field.offset) : Byte(field.offset);
}

// Values are cut to the width without a message: 70000 typed for a word is stored as 4464, and 300
// for a byte as 44.
void EditPrimFieldsDialog::SetFieldValue(const PrimField& field, int32_t value) {
    if (field.width == 2)
        SetWord(field.offset, static_cast<int16_t>(value));
    else
        SetByte(field.offset, static_cast<uint8_t>(value));
}

void EditPrimFieldsDialog::ShowField(const PrimField& field) {
    const int32_t value = FieldValue(field);
    switch (field.kind) {
        case PrimField::kList:
        case PrimField::kOwnerList:
        case PrimField::kItems:
            SelectItem(field.control, value);
            break;
        case PrimField::kNumber:
            ShowNumber(field.control, value);
            break;
        case PrimField::kFlag:
            CheckDlgButton(field.control, value != 0);
            break;
        case PrimField::kBit:
            // The mask picks one bit of the byte: with the byte at 6, mask 2 shows checked and
            // mask 1 unchecked.
            CheckDlgButton(field.control, (value & field.listOrBit) != 0);
            break;
    }
}

void EditPrimFieldsDialog::ShowOperands() {
    for (const PrimField& field : mFields) {
        // A kItems list is not filled, because its entries come with the template. The other lists
        // need their entries before ShowField can select one.
        if (field.kind == PrimField::kList)
            FillGlobalList(field.control, field.listOrBit);
        else if (field.kind == PrimField::kOwnerList)
            FillOwnerList(field.control);
        ShowField(field);
    }
}

void EditPrimFieldsDialog::OnOK() {
    for (const PrimField& field : mFields) {
        switch (field.kind) {
            case PrimField::kList:
            case PrimField::kOwnerList:
            case PrimField::kItems:
                if (field.width == 2)
                    StoreListWord(field.control, field.offset);
                else
                    StoreListByte(field.control, field.offset);
                break;
            case PrimField::kNumber:
                SetFieldValue(field, ReadNumber(field.control));
                break;
            case PrimField::kFlag:
                SetFieldValue(field, IsDlgButtonChecked(field.control) ? 1 : 0);
                break;
            case PrimField::kBit: {
                // The byte is read again from the block for each bit, so fields sharing a byte
                // build on one another. With 5 stored, mask 1 unchecked gives 4, and mask 2
                // checked then gives 6.
                const int32_t others = FieldValue(field) & ~field.listOrBit;
                SetFieldValue(field, others | (IsDlgButtonChecked(field.control) ? field.listOrBit : 0));
                break;
            }
        }
    }
    // The fields must be in the block before the base class handles OK, since the caller keeps the
    // block as it stands when the dialog ends with IDOK.
    EditPrimDialog::OnOK();
}

void EditPrimFieldsDialog::OnDefaults() {
    for (const PrimField& field : mFields) {
        // A bit's default is off whatever defaultValue holds, and the byte's other bits stay as
        // they were.
        if (field.kind == PrimField::kBit)
            SetFieldValue(field, FieldValue(field) & ~field.listOrBit);
        else
            SetFieldValue(field, field.defaultValue);
        ShowField(field);
    }
}

namespace {
constexpr int16_t kMyTreeTableOwner = 10;  // Compute Tree Table's usual source of the object id
}  // namespace

EditPrim32Dialog::EditPrim32Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(
          args, kDialogPrimComputeTreeTable,
          {OwnerWord(kControlPrimBreakOwner, 0, kMyTreeTableOwner), NumberWord(kControlPrimBreakData, 2)}) {}

// Words 0 and 2 have no field here, so OK and Defaults leave them as they are.
EditPrim33Dialog::EditPrim33Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(args, kDialogPrimFindWorstMotives,
                           {ListWord(kControlPrimUpdateObject, kPrimListWhoseMotives, 4),
                            ListWord(kControlPrimMotiveSet, kPrimListMotiveSets, 6)}) {}

EditPrim38Dialog::EditPrim38Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(args, kDialogPrimRunTypedTree,
                           {ListWord(kControlPrimTreeType, XObjLang::kTypeNamesSet, 0)}) {}

EditPrim39Dialog::EditPrim39Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(args, kDialogPrimShowHide,
                           {ListWord(kControlPrimShowHideWhat, kPrimListShowHide, 0),
                            ListWord(kControlPrimShowHideWhose, kPrimListShowHideWhose, 2)}) {}

// Control ids mean something only within one template: the id that is a list in Show, Hide is a
// typed number here.
EditPrim40Dialog::EditPrim40Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(
          args, kDialogPrimSetHeadline,
          {NumberWord(kControlPrimShowHideWhose, 4), ListWord(kControlPrimUpdateObject, kPrimListWhose, 6),
           ListWord(kControlPrimHeadlineGroup, kPrimListHeadlineGroups, 0), NumberWord(kControlPrimHeadlineIndex, 2)}) {
}

namespace {
// Word fields are read signed, so this default appears in the number box as -1.
constexpr int16_t kBalloonForever = -1;
}  // namespace

// The type is a byte at 6 and the two check boxes are bits of byte 7, so the three share word 6
// and must be stored bytewise to keep each other.
EditPrim41Dialog::EditPrim41Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(
          args, kDialogPrimSetBalloon,
          {ListWord(kControlPrimUpdateObject, kPrimListWhose, 0),
           ListWord(kControlPrimHeadlineIndex, XObjLang::kBalloonIconsSet, 2),
           ListByte(kControlPrimTreeType, XObjLang::kBalloonTypesSet, 6), BitOfByte(kControlPrimFirstOption, 7, 1),
           BitOfByte(kControlPrimSecondOption, 7, 2), NumberWord(kControlPrimBalloonDuration, 4, kBalloonForever)}) {}

// Both kinds are positions in the template's own items, so reordering those items would change
// what stored nodes mean.
EditPrim43Dialog::EditPrim43Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(args, kDialogPrimDropOnto,
                           {ItemsWord(kControlPrimSourceKind, 0), NumberWord(kControlPrimSourceSlot, 2),
                            ItemsWord(kControlPrimDestinationKind, 4), NumberWord(kControlPrimDestinationSlot, 6)}) {}

EditPrim48Dialog::EditPrim48Dialog(const EditPrimArgs& args)
    : EditPrimFieldsDialog(args, kDialogPrimKillSounds, {FlagWord(kControlPrimUseStackObject, 0)}) {}

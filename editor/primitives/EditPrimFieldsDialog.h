// The primitive dialogs whose controls each hold one operand field on their own, told as a table:
// a list of a global string list, of the owner names or of the template's own items (the position is
// the value), a typed number, a check box that makes a word 1 or 0, and a check box for one bit of a
// byte. The controls show the block when the dialog opens; OK stores every field (a list without a
// choice keeps its value, numbers are cut to the field's width, a bit leaves the byte's other bits);
// Defaults stores each field's default at once and shows it.
#pragma once

#include <vector>

#include "editor/primitives/EditPrimDialog.h"

struct PrimField {
    enum Kind : uint8_t { kList, kOwnerList, kItems, kNumber, kFlag, kBit };
    Kind kind;
    uint32_t control;
    int8_t offset;      // the byte offset of the field
    int8_t width;       // 2: a word, 1: a byte (read unsigned)
    int16_t listOrBit;  // kList: the string list; kBit: the bit's mask
    int16_t defaultValue = 0;
};

constexpr PrimField ListWord(uint32_t control, int16_t list, int8_t offset, int16_t defaultValue = 0) {
    return {PrimField::kList, control, offset, 2, list, defaultValue};
}
constexpr PrimField ListByte(uint32_t control, int16_t list, int8_t offset) {
    return {PrimField::kList, control, offset, 1, list, 0};
}
constexpr PrimField OwnerWord(uint32_t control, int8_t offset, int16_t defaultValue = 0) {
    return {PrimField::kOwnerList, control, offset, 2, 0, defaultValue};
}
constexpr PrimField ItemsWord(uint32_t control, int8_t offset) {
    return {PrimField::kItems, control, offset, 2, 0, 0};
}
constexpr PrimField NumberWord(uint32_t control, int8_t offset, int16_t defaultValue = 0) {
    return {PrimField::kNumber, control, offset, 2, 0, defaultValue};
}
constexpr PrimField NumberByte(uint32_t control, int8_t offset) {
    return {PrimField::kNumber, control, offset, 1, 0, 0};
}
constexpr PrimField FlagWord(uint32_t control, int8_t offset) {
    return {PrimField::kFlag, control, offset, 2, 0, 0};
}
constexpr PrimField BitOfByte(uint32_t control, int8_t offset, int16_t mask) {
    return {PrimField::kBit, control, offset, 1, mask, 0};
}

class EditPrimFieldsDialog : public EditPrimDialog {
public:
    EditPrimFieldsDialog(const EditPrimArgs& args, uint32_t templateId, std::vector<PrimField> fields);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

    // The field's value in the block, and its value put into its control.
    int32_t FieldValue(const PrimField& field) const;
    void ShowField(const PrimField& field);

private:
    void SetFieldValue(const PrimField& field, int32_t value);

    std::vector<PrimField> mFields;
};

// Compute Tree Table (32), Find 5 Worst Motives (33), Run Typed Tree (38), Show, Hide (39), Set Headline
// (40), Set Balloon (41), Drop Onto (43), Kill Sounds (48).
class EditPrim32Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim32Dialog(const EditPrimArgs& args);
};

class EditPrim33Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim33Dialog(const EditPrimArgs& args);
};

class EditPrim38Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim38Dialog(const EditPrimArgs& args);
};

class EditPrim39Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim39Dialog(const EditPrimArgs& args);
};

class EditPrim40Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim40Dialog(const EditPrimArgs& args);
};

class EditPrim41Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim41Dialog(const EditPrimArgs& args);
};

class EditPrim43Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim43Dialog(const EditPrimArgs& args);
};

class EditPrim48Dialog : public EditPrimFieldsDialog {
public:
    explicit EditPrim48Dialog(const EditPrimArgs& args);
};

// Need Expression (34) and Get Tree Table Value (35): operand fields as in EditPrimFieldsDialog, and a
// list of the motive names that picks a number for one typed motive number (the list's position is
// written into the line input). In Get Tree Table Value the two follow each other both ways: the list
// also selects the number typed when the line input loses the focus, and Defaults puts it back at 0.
// A motive number past the sixteen motives is refused on OK with the range said.
#pragma once

#include "editor/primitives/EditPrimFieldsDialog.h"

class EditPrimPickerDialog : public EditPrimFieldsDialog {
public:
    EditPrimPickerDialog(const EditPrimArgs& args, uint32_t templateId, std::vector<PrimField> fields,
                         uint32_t numberControl, bool mirrored);

protected:
    void ShowOperands() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;
    void OnEditKillFocus(uint32_t id) override;
    std::string OutOfRange() const override;

private:
    uint32_t mNumberControl;
    bool mMirrored;
};

class EditPrim34Dialog : public EditPrimPickerDialog {
public:
    explicit EditPrim34Dialog(const EditPrimArgs& args);
};

class EditPrim35Dialog : public EditPrimPickerDialog {
public:
    explicit EditPrim35Dialog(const EditPrimArgs& args);
};

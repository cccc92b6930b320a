// Direction To (12) and Break (15): an operand source, word 2 chosen in the owner list, with its data
// word 0 typed. OK stores both; Defaults stores data 0 of source 3 at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrimOwnerDataDialog : public EditPrimDialog {
public:
    EditPrimOwnerDataDialog(const EditPrimArgs& args, uint32_t templateId, uint32_t ownerControl, uint32_t dataControl);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

private:
    uint32_t mOwnerControl;
    uint32_t mDataControl;
};

class EditPrim12Dialog : public EditPrimOwnerDataDialog {
public:
    explicit EditPrim12Dialog(const EditPrimArgs& args);
};

class EditPrim15Dialog : public EditPrimOwnerDataDialog {
public:
    explicit EditPrim15Dialog(const EditPrimArgs& args);
};

// Delta Move (9) and Distance To (11): word 0 is a temporary's number, typed into one line input. OK
// stores it; Defaults stores 0 at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrimTempDialog : public EditPrimDialog {
public:
    using EditPrimDialog::EditPrimDialog;

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
};

class EditPrim09Dialog : public EditPrimTempDialog {
public:
    explicit EditPrim09Dialog(const EditPrimArgs& args);
};

class EditPrim11Dialog : public EditPrimTempDialog {
public:
    explicit EditPrim11Dialog(const EditPrimArgs& args);
};

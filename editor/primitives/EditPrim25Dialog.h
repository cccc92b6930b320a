// Subtract From Budget (25): word 0 says where the amount is (list 173: the number itself or the stack
// variable it names), word 2 is the typed number. OK stores both; Defaults: both 0, at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim25Dialog : public EditPrimDialog {
public:
    explicit EditPrim25Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
};

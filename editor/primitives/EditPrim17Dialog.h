// Idle For Input (17): idles, handling input, on stack variable word 0 (typed), interruptible as word 2
// says (list 172). OK stores both; Defaults: stack variable 0, interruptible, at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim17Dialog : public EditPrimDialog {
public:
    explicit EditPrim17Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
};

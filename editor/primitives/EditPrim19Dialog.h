// Find Action New (19): the motive to fulfil is the operand source byte 2 / data word 0; byte 3 is the
// distance attenuation rating, held within 0 to 100 on OK. Defaults: data 0 of the literal source and
// full attenuation, at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim19Dialog : public EditPrimDialog {
public:
    explicit EditPrim19Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
};

// Push Action (13): push interaction byte 0 of the object whose id is in stack variable byte 1, both
// typed and stored cut to a byte on OK. Defaults: both 0 at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim13Dialog : public EditPrimDialog {
public:
    explicit EditPrim13Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
};

// Motive Expression (16): compares or changes motive number (temporary byte 1) of whose-motive byte 0
// against the operand source word 2 / data word 4 with operator word 6. The block is shown as it
// stands (a default node shows zeros); OK stores all five fields; Defaults compares with the literal 0
// at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim16Dialog : public EditPrimDialog {
public:
    explicit EditPrim16Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

private:
    void Refresh();
};

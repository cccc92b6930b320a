// Update (7): whose (word 0, list 211) picture or room lighting (word 2, list 212) to update. A default node
// takes the defaults (both 0); a negative word 2 shows the first entry. OK stores both choices.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim07Dialog : public EditPrimDialog {
public:
    explicit EditPrim07Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
};

// Reach (47): the reach target, word 0, in list 174; word 2 whether to attempt a grab or drop (1 or 0);
// word 4 the slot, kept only for target 1 (the stack object's slot named in a stack variable). The
// slot list shows only for targets other than 0 and 2, the check box for every target but 2. A
// default node shows the first target with the box checked and leaves the block to OK; Defaults
// does the same.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim47Dialog : public EditPrimDialog {
public:
    explicit EditPrim47Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;

private:
    void ShowForTarget();
};

// Random (8): a random number below the operand source word 6 / data word 4, stored in the source word
// 2 / data word 0. Every change is stored at once (lists when chosen, numbers when their line input
// loses the focus, cut to 16 bits), so OK only closes. Defaults: below the literal 100, into temp 0.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim08Dialog : public EditPrimDialog {
public:
    explicit EditPrim08Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;
    void OnEditKillFocus(uint32_t id) override;

private:
    void Refresh();
};

// Animate New (44): word 0 the animation (0 stops the current one, k is entry k of the source's name
// table; with flag bit 2 the number 0 to 3 of the stack variable that holds it), word 2 the placeholder
// animation over string list 128, byte 4 the source of the names (0 the tree's object, list 129; 1
// global, list 128; 2 the person stock, list 130; any other value shows and lists as global), byte 5
// the flags (bit 0 set a background animation and return, bit 1 backwards, bit 2 stack variable, bit 3
// interruptible) and byte 6 the expected event count. Every change is stored at once and the controls
// follow it; OK only closes.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim44Dialog : public EditPrimDialog {
public:
    explicit EditPrim44Dialog(const EditPrimArgs& args);

    bool OnCommand(uint32_t id) override;

protected:
    void ShowOperands() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;
    void OnEditChange(uint32_t id) override;

private:
    void Refresh(bool showEventCount = true);
    void SetFlag(uint8_t bit, bool on);
};

// Animate (10): word 0 is an entry of the behaviour's animation name table (string list 128 of the
// object's files). The list offers entries 1 to count - 1 (entry 0 is never offered; a missing name
// shows as "???"), so position p stands for entry p + 1. Defaults stores entry 1 at once. Animate One
// Sequence (26) is the same dialog with its own template and list.
#pragma once

#include "editor/primitives/EditPrimDialog.h"
#include "editor/primitives/PrimitiveLists.h"

class EditPrim10Dialog : public EditPrimDialog {
public:
    explicit EditPrim10Dialog(const EditPrimArgs& args);

protected:
    EditPrim10Dialog(const EditPrimArgs& args, uint32_t templateId, uint32_t listControl);

    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

private:
    uint32_t mListControl;
};

class EditPrim26Dialog : public EditPrim10Dialog {
public:
    explicit EditPrim26Dialog(const EditPrimArgs& args);
};

// Fills `controlId` of `dialog` with the animation names of `behavior` (the table over string list
// `listId`) from table entry 1 on, after `firstItem` when there is one.
void FillAnimationList(CDialog* dialog, uint32_t controlId, Behavior* behavior,
                       int16_t listId = kPrimListAnimationNames, const char* firstItem = nullptr);

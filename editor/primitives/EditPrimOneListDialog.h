// The primitive dialogs that choose one entry of one global list into word 0: Search (1) and Find
// Functional Object (14). A default node shows the first entry; Defaults stores 0 at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrimOneListDialog : public EditPrimDialog {
public:
    EditPrimOneListDialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                          bool editable, uint32_t templateId, uint32_t listControl, int16_t listId);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

private:
    uint32_t mListControl;
    int16_t mListId;
};

class EditPrim01Dialog : public EditPrimOneListDialog {
public:
    EditPrim01Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim14Dialog : public EditPrimOneListDialog {
public:
    EditPrim14Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

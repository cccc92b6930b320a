// The primitive dialogs that choose one entry of one global list into word 0: Search (1), Find
// Functional Object (14), Kill Object (18), Call Functional Tree (20) and Look Towards (22). A default
// node shows the first entry; Defaults stores 0 at once.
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

class EditPrim18Dialog : public EditPrimOneListDialog {
public:
    EditPrim18Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim20Dialog : public EditPrimOneListDialog {
public:
    EditPrim20Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim22Dialog : public EditPrimOneListDialog {
public:
    EditPrim22Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

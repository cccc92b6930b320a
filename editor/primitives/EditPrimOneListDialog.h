// The primitive dialogs that choose one entry of one global list into word 0: Search (1), Find
// Functional Object (14), Kill Object (18), Call Functional Tree (20) and Look Towards (22). A default
// node shows the first entry; Defaults stores 0 at once.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrimOneListDialog : public EditPrimDialog {
public:
    EditPrimOneListDialog(const EditPrimArgs& args, uint32_t templateId, uint32_t listControl, int16_t listId);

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
    explicit EditPrim01Dialog(const EditPrimArgs& args);
};

class EditPrim14Dialog : public EditPrimOneListDialog {
public:
    explicit EditPrim14Dialog(const EditPrimArgs& args);
};

class EditPrim18Dialog : public EditPrimOneListDialog {
public:
    explicit EditPrim18Dialog(const EditPrimArgs& args);
};

class EditPrim20Dialog : public EditPrimOneListDialog {
public:
    explicit EditPrim20Dialog(const EditPrimArgs& args);
};

class EditPrim22Dialog : public EditPrimOneListDialog {
public:
    explicit EditPrim22Dialog(const EditPrimArgs& args);
};

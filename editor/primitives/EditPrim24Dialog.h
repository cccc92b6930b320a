// Relationship Variable (24): five bytes: read or set (byte 0, list 169), the variable's number (byte
// 1, typed, mirrored by the object's own names of its relationship variables), the stack variable
// (byte 2), whose matrix (byte 3, list 170) and what to do without one (byte 4, list 171). A default
// node and Defaults show all zeros (Defaults stores them at once); OK stores the five.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim24Dialog : public EditPrimDialog {
public:
    explicit EditPrim24Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;
    void OnEditKillFocus(uint32_t id) override;

private:
    void Refresh();
};

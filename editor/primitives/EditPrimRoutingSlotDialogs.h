// Goto routing slot (45) and Snap to routing slot (46): the slot, word 0, chosen in a list of routing
// slots or typed, and where it comes from (Goto) or how the object snaps to it (Snap), word 2.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

// Goto routing slot: the slot list follows the source. Source 0 (a stack variable) lists the numbered
// slots; source 1 (the object's own) and 2 (the global ones) list the routing descriptors of the first
// 'SLOT' resource of that file by name, or the numbered slots when the file has none.
class EditPrim45Dialog : public EditPrimDialog {
public:
    explicit EditPrim45Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;

private:
    void Refresh();
    // Lists the routing descriptors of `file`'s first 'SLOT' by name; false when it has no 'SLOT'.
    bool ListRoutingSlots(iResFile* file);
};

// Snap to routing slot: mode 0 takes the slot from the slot list, every other mode from the typed
// number; the list shows only in mode 0 and the number only in mode 3.
class EditPrim46Dialog : public EditPrimDialog {
public:
    explicit EditPrim46Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;

private:
    void ShowForMode();
};

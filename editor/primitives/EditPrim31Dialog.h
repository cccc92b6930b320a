// Set To Next Object (31): how to search (word 4, list 164) and, for the search by type, which object
// definition (the 32-bit GUID at byte 0), chosen among every loaded definition in name order; that list
// is enabled only for the search by type. OK stores both, GUID 0 when no definition is chosen; Defaults
// stores 0 and 0 at once.
#pragma once

#include <vector>

#include "editor/primitives/EditPrimDialog.h"

class EditPrim31Dialog : public EditPrimDialog {
public:
    explicit EditPrim31Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;

private:
    uint32_t Guid() const;
    void SetGuid(uint32_t guid);
    void EnableDefinitions();

    std::vector<uint32_t> mGuids;  // of the listed definitions, in list order
};

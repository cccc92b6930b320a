// Create Object (42): the object definition to create, its GUID the 32-bit value at byte 0, chosen in
// the list of loaded definitions; where the new object goes, byte 4 (list 167); and a special creation
// behaviour, byte 5 (list 168). OK stores the chosen definition's GUID, or all bits set when none is
// chosen; Defaults stores GUID 0 and positions 0 at once.
#pragma once

#include <vector>

#include "editor/primitives/EditPrimDialog.h"

class EditPrim42Dialog : public EditPrimDialog {
public:
    explicit EditPrim42Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnOK() override;
    void OnDefaults() override;

private:
    uint32_t Guid() const;
    void SetGuid(uint32_t guid);

    std::vector<uint32_t> mGuids;
};

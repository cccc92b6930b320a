// "Set typical context": the object definition that usually runs a tree and the one that is usually
// its stack object, chosen from the loaded definitions in name order and kept as GUIDs, so that the
// choice survives reloading and re-sorting of the definitions.
#pragma once

#include <cstdint>

#include "editor/base/CDialog.h"

class EditContextDialog : public CDialog {
public:
    // Both none.
    EditContextDialog();
    // The values to show.
    EditContextDialog(uint32_t executingGuid, uint32_t stackGuid);

    bool OnInitDialog() override;
    void OnOK() override;

    // After IDOK: the chosen GUIDs, 0 for none.
    uint32_t executingGuid = 0;
    uint32_t stackGuid = 0;

private:
    void FillList(uint32_t id, uint32_t guid);
    uint32_t ChosenGuid(uint32_t id) const;
};

// Expression (2): "LHS Operator RHS". Bytes 6 and 7 are the operand sources of the two sides (owner
// lists), words 0 and 2 their data, byte 5 the operator. A side whose source names its fields shows
// them in a list beside the number; with a literal on the right and a flag operator the right side is
// instead a list of flags (flag n at position n - 1). Every change is stored at once and the controls
// refreshed, so OK only closes, unless a side's index is past its source's cells (an attribute, a
// motive): then OK is refused with the range said. A default node shows zeros.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim02Dialog : public EditPrimDialog {
public:
    explicit EditPrim02Dialog(const EditPrimArgs& args);

protected:
    void ShowOperands() override;
    void OnDefaults() override;
    void OnListChosen(uint32_t id) override;
    void OnEditKillFocus(uint32_t id) override;
    std::string OutOfRange() const override;

private:
    void Refresh();
    // Refills and shows a side's data list for `owner`; false when the owner has no list.
    bool ShowDataList(uint32_t controlId, int32_t owner);
};

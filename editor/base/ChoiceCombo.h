// A drop-down list of a dialog that tells its owner of each choice with itself as the notice's control,
// so the dialog learns which list was chosen in (the plain combo box tells with no control).
#pragma once

#include "framework/gfx/controls/cJXWinCombo.h"

class ChoiceCombo : public cJXWinCombo {
public:
    ChoiceCombo() : cJXWinCombo(false) {}
    bool Select(int32_t index, bool notify) override;
};

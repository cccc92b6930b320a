// The options panel: saving, the neighbourhood, sound and screen settings.
// Stand-in: an empty panel with its final name and place; the options panel replaces it.
#pragma once

#include "game/panels/cWinPanelStandIn.h"

class cWinOptions : public cWinPanelStandIn {
public:
    explicit cWinOptions(CPState* state) : cWinPanelStandIn(state, 60, 60, 92) {}
};

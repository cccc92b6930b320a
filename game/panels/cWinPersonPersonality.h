// The selected person's personality.
// Stand-in: an empty panel with its final name and place; the live-mode personality panel replaces it.
#pragma once

#include "game/panels/cWinPanelStandIn.h"

class cWinPersonPersonality : public cWinPanelStandIn {
public:
    explicit cWinPersonPersonality(CPState* state) : cWinPanelStandIn(state, 70, 70, 96) {}
};

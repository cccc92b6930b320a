// The selected person's motives.
// Stand-in: an empty panel with its final name and place; the live-mode motives panel replaces it.
#pragma once

#include "game/panels/cWinPanelStandIn.h"

class cWinPersonMotives : public cWinPanelStandIn {
public:
    explicit cWinPersonMotives(CPState* state) : cWinPanelStandIn(state, 70, 96, 70) {}
};

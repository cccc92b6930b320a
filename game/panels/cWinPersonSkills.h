// The selected person's skills.
// Stand-in: an empty panel with its final name and place; the live-mode skills panel replaces it.
#pragma once

#include "game/panels/cWinPanelStandIn.h"

class cWinPersonSkills : public cWinPanelStandIn {
public:
    explicit cWinPersonSkills(CPState* state) : cWinPanelStandIn(state, 96, 96, 60) {}
};

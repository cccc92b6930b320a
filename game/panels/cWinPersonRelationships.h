// The selected person's relationships.
// Stand-in: an empty panel with its final name and place; the live-mode relationships panel replaces it.
#pragma once

#include "game/panels/cWinPanelStandIn.h"

class cWinPersonRelationships : public cWinPanelStandIn {
public:
    explicit cWinPersonRelationships(CPState* state) : cWinPanelStandIn(state, 96, 70, 70) {}
};

// The live-mode panel of the household's people and the selected person's mood.
// Stand-in: an empty panel with its final name and place; the live-mode people panel replaces it.
#pragma once

#include "game/panels/cWinPanelStandIn.h"

class cWinPeople : public cWinPanelStandIn {
public:
    explicit cWinPeople(CPState* state) : cWinPanelStandIn(state, 52, 84, 52) {}
};

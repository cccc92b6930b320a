// The selected person's skills.
// Stand-in: an empty panel with its final name and place; the live-mode skills panel replaces it.
#pragma once

#include "game/panels/cWinPersonGraph.h"

class cWinPersonSkills : public cWinPersonGraph {
public:
    explicit cWinPersonSkills(CPState* state) : cWinPersonGraph(state, 96, 96, 60) {}
};

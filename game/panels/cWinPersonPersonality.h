// The selected person's personality.
// Stand-in: an empty panel with its final name and place; the live-mode personality panel replaces it.
#pragma once

#include "game/panels/cWinPersonGraph.h"

class cWinPersonPersonality : public cWinPersonGraph {
public:
    explicit cWinPersonPersonality(CPState* state) : cWinPersonGraph(state, 70, 70, 96) {}
};

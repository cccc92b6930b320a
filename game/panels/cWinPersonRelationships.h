// The selected person's relationships.
// Stand-in: an empty panel with its final name and place; the live-mode relationships panel replaces it.
#pragma once

#include "game/panels/cWinPersonGraph.h"

class cWinPersonRelationships : public cWinPersonGraph {
public:
    explicit cWinPersonRelationships(CPState* state) : cWinPersonGraph(state, 96, 70, 70) {}
};

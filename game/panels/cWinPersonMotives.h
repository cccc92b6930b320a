// The selected person's motives: nine signed bars from the control-panel state's person-info record.
// Stand-in: the panel's colour stands for its frame picture until the live-mode pictures exist.
#pragma once

#include "game/panels/cWinPersonGraph.h"

class cWinPersonMotives : public cWinPersonGraph {
public:
    explicit cWinPersonMotives(CPState* state) : cWinPersonGraph(state, 70, 96, 70) {}
    bool Paint() override;
};

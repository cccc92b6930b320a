// The selected person's motives: nine signed bars from the control-panel state's person-info record.
#pragma once

#include "game/panels/PanelBitmapIds.h"
#include "game/panels/cWinPersonGraph.h"

class cWinPersonMotives : public cWinPersonGraph {
public:
    explicit cWinPersonMotives(CPState* state) : cWinPersonGraph(state, panelbmp::kMotivesFrame) {}

protected:
    void ListMarks(std::vector<GraphMark>& marks) const override;
};

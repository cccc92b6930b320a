// The selected person's personality: thirteen level bars of its person data words.
#pragma once

#include "game/panels/PanelBitmapIds.h"
#include "game/panels/cWinPersonGraph.h"

class cWinPersonPersonality : public cWinPersonGraph {
public:
    explicit cWinPersonPersonality(CPState* state) : cWinPersonGraph(state, panelbmp::kPersonalityFrame) {}

protected:
    void ListMarks(std::vector<GraphMark>& marks) const override;
};

// The selected person's skills: ten level bars of its person data words.
#pragma once

#include "game/panels/PanelBitmapIds.h"
#include "game/panels/cWinPersonGraph.h"

class cWinPersonSkills : public cWinPersonGraph {
public:
    explicit cWinPersonSkills(CPState* state) : cWinPersonGraph(state, panelbmp::kSkillsFrame) {}

protected:
    void ListMarks(std::vector<GraphMark>& marks) const override;
};

// The selected person's skills: ten level bars of its person data words.
#pragma once

#include "game/panels/PanelBitmapIds.h"
#include "game/panels/cWinPersonGraph.h"

class cWinPersonSkills : public cWinPersonGraph {
public:
    explicit cWinPersonSkills(CPState* state) : cWinPersonGraph(state, panelbmp::kSkillsFrame) {}

protected:
    void PaintBars(cIJXBuffer* buffer, int32_t left, int32_t top) override;
};

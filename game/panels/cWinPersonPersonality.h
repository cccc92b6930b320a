// The selected person's personality: thirteen level bars of its person data words.
#pragma once

#include "game/panels/PanelBitmapIds.h"
#include "game/panels/cWinPersonGraph.h"

class cWinPersonPersonality : public cWinPersonGraph {
public:
    explicit cWinPersonPersonality(CPState* state) : cWinPersonGraph(state, panelbmp::kPersonalityFrame) {}

protected:
    void PaintBars(cIJXBuffer* buffer, int32_t left, int32_t top) override;
};

// The selected person's relationships: a face per other member of the house on the plot, chosen by the
// selected person's feeling toward that member, three to a row.
#pragma once

#include "game/panels/PanelBitmapIds.h"
#include "game/panels/cWinPersonGraph.h"

class cWinPersonRelationships : public cWinPersonGraph {
public:
    explicit cWinPersonRelationships(CPState* state) : cWinPersonGraph(state, panelbmp::kRelationshipsFrame) {}

protected:
    void ListMarks(std::vector<GraphMark>& marks) const override;
};

/*
 * Lists the motive bars from the values stored in the state, which the people panel's refresh
 * fills, not from the person directly.
 */
#include "game/panels/cWinPersonMotives.h"

#include "game/panels/CPState.h"
#include "game/panels/PersonGraphCells.h"

void cWinPersonMotives::ListMarks(std::vector<GraphMark>& marks) const {
    if (mState == nullptr)
        return;
    for (const persongraph::MotiveBar& bar : persongraph::kMotiveBars)
        marks.push_back(GraphMark{GraphMark::Kind::kSignedBar, bar.left, bar.top, bar.right, bar.bottom,
                                  mState->GetPersonValue(bar.slot), nullptr});
}

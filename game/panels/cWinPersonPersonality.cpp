/*
 * Lists the personality cells through the helper it shares with the skills panel.
 */
#include "game/panels/cWinPersonPersonality.h"

#include "game/panels/PersonGraphCells.h"
#include "game/panels/cWinPersonLevels.h"

void cWinPersonPersonality::ListMarks(std::vector<GraphMark>& marks) const {
    ListPersonLevels(mState, marks, persongraph::kPersonalityCells);
}

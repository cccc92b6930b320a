/*
 * Lists the skill cells through the helper it shares with the personality panel.
 */
#include "game/panels/cWinPersonSkills.h"

#include "game/panels/PersonGraphCells.h"
#include "game/panels/cWinPersonLevels.h"

void cWinPersonSkills::ListMarks(std::vector<GraphMark>& marks) const {
    ListPersonLevels(mState, marks, persongraph::kSkillCells);
}

/*
 * Turns data words of the selected person into level bars, one mark per cell.
 */
#include "game/panels/cWinPersonLevels.h"

#include "anim/person/cXPerson.h"
#include "game/panels/CPState.h"

void ListPersonLevels(CPState* state, std::vector<GraphMark>& marks, std::span<const persongraph::LevelCell> cells) {
    // Casting null gives null, so no state, no selection and an object that is no person all end
    // in the return below.
    auto* person = dynamic_cast<cXPerson*>(state != nullptr ? state->FindRosterPerson() : nullptr);
    if (person == nullptr)
        return;
    for (const persongraph::LevelCell& cell : cells)
        marks.push_back(GraphMark{GraphMark::Kind::kLevelBar, cell.left, cell.top, cell.right, cell.bottom,
                                  person->GetPersonData(cell.word), nullptr});
}

#include "game/panels/cWinPersonLevels.h"

#include "anim/cXPerson.h"
#include "game/panels/CPState.h"

void PaintPersonLevels(CPState* state, cIJXBuffer* buffer, int32_t left, int32_t top,
                       std::span<const PersonLevelCell> cells) {
    auto* person = dynamic_cast<cXPerson*>(state != nullptr ? state->FindRosterPerson() : nullptr);
    if (person == nullptr)
        return;
    for (const PersonLevelCell& cell : cells)
        cWinPersonGraph::DrawLevelBar(buffer, left + cell.left, top + cell.top, left + cell.right, top + cell.bottom,
                                      person->GetPersonData(cell.word));
}

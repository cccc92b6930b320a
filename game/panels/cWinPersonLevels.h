// What the personality and skills panels share: level bars of the selected person's data words, each
// word in its own cell.
#pragma once

#include <cstdint>
#include <span>

#include "game/panels/cWinPersonGraph.h"

struct PersonLevelCell {
    int16_t word;
    int32_t left, top, right, bottom;
};

// The level bars of `cells` for the selected roster person of the state; nothing without one.
void ListPersonLevels(CPState* state, std::vector<GraphMark>& marks, std::span<const PersonLevelCell> cells);

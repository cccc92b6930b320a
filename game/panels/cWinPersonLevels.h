// What the personality and skills panels share: level bars of the selected person's data words, each
// word in its own cell.
#pragma once

#include <cstdint>
#include <span>

#include "game/panels/PersonGraphCells.h"
#include "game/panels/cWinPersonGraph.h"

// The level bars of `cells` for the selected roster person of the state; nothing without one.
void ListPersonLevels(CPState* state, std::vector<GraphMark>& marks, std::span<const persongraph::LevelCell> cells);

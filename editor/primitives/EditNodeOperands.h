// What a tree window does when the user opens a node's operands (its cTreeViewer::EditNodeParameters):
// a primitive's dialog, run modally over the game's global behaviour file, or the parameters of a call
// to another tree. True when the node counts as edited: the dialog ended with OK, or there was no dialog
// to show.
#pragma once

#include <cstdint>

class Behavior;

bool EditNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault, bool editable);

// The operands of a node just made from the catalogue: those its primitive's dialog writes on Defaults
// (from zeros, as the dialog sees a default node), so that the node runs as its dialog and its text say.
// A call of a tree, and a primitive without a dialog, keep the default block (four -1 words).
void NewNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4]);

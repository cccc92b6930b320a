// What a tree window does when the user opens a node's operands (its cTreeViewer::EditNodeParameters):
// a primitive's dialog, run modally over the game's global behaviour file, or the parameters of a call
// to another tree. True when the node counts as edited: the dialog ended with OK, or there was no dialog
// to show.
#pragma once

#include <cstdint>

class Behavior;

bool EditNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault, bool editable);

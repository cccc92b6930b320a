// Editing a node's operand block modally, as every window showing a tree diagram does it: a primitive
// in its own dialog, a tree call's four arguments in the parameters dialog.
#pragma once

#include <cstdint>

class Behavior;

// True when the user accepted; the caller gives the block back its earlier words otherwise.
bool EditNodeParametersModally(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault, bool editable);

// What every primitive dialog is made with: the node being edited and where its lists come from. The
// factory hands the same six values to each of the dialogs, so they travel as one.
#pragma once

#include <cstdint>

class Behavior;
class iResFile;

struct EditPrimArgs {
    iResFile* globalFile;  // the game's global behaviour file, which holds the fixed lists
    Behavior* behavior;    // the tree's owner, with the object's private file
    int16_t opcode;
    int16_t* operands;  // the node's 8-byte operand block, edited in place
    bool wasDefault;    // the block was all -1 words (and is now zeros) when the edit began
    bool editable;      // the tree may be changed: OK is enabled
};

// The dialogs of the primitives without operands: Grab (4), Drop (5), Start Search (6), Find Action
// (29), Gosub Found Action (30) and Get Object In Front Of Me (37) only show what the primitive does;
// Defaults does nothing and OK changes nothing.
#pragma once

#include "editor/primitives/EditPrimDialog.h"

class EditPrim04Dialog : public EditPrimDialog {
public:
    EditPrim04Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim05Dialog : public EditPrimDialog {
public:
    EditPrim05Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim06Dialog : public EditPrimDialog {
public:
    EditPrim06Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim29Dialog : public EditPrimDialog {
public:
    EditPrim29Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim30Dialog : public EditPrimDialog {
public:
    EditPrim30Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

class EditPrim37Dialog : public EditPrimDialog {
public:
    EditPrim37Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands, bool wasDefault,
                     bool editable);
};

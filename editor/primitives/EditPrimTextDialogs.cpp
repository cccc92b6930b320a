#include "editor/primitives/EditPrimTextDialogs.h"

#include "editor/resources/DialogIds.h"

EditPrim04Dialog::EditPrim04Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimGrab) {}

EditPrim05Dialog::EditPrim05Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimDrop) {}

EditPrim06Dialog::EditPrim06Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimStartSearch) {}

EditPrim37Dialog::EditPrim37Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimObjectInFront) {}

EditPrim29Dialog::EditPrim29Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimFindAction) {}

EditPrim30Dialog::EditPrim30Dialog(iResFile* globalFile, Behavior* behavior, int16_t opcode, int16_t* operands,
                                   bool wasDefault, bool editable)
    : EditPrimDialog(globalFile, behavior, opcode, operands, wasDefault, editable, kDialogPrimGosubFound) {}

/*
 * Gives each primitive without operands a dialog with its own template and adds nothing else:
 * showing, OK and Defaults are left to EditPrimDialog, so these constructors are all the code the
 * classes have.
 */
#include "editor/primitives/EditPrimTextDialogs.h"

#include "editor/resources/DialogIds.h"

EditPrim04Dialog::EditPrim04Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimGrab) {}

EditPrim05Dialog::EditPrim05Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimDrop) {}

EditPrim06Dialog::EditPrim06Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimStartSearch) {}

EditPrim37Dialog::EditPrim37Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimObjectInFront) {}

EditPrim29Dialog::EditPrim29Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimFindAction) {}

EditPrim30Dialog::EditPrim30Dialog(const EditPrimArgs& args) : EditPrimDialog(args, kDialogPrimGosubFound) {}

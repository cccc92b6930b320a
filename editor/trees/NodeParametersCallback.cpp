#include "editor/trees/NodeParametersCallback.h"

#include "editor/trees/EditParametersDialog.h"
#include "host/MessageBox.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeScope.h"

bool EditNodeParametersModally(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                               bool editable) {
    iResFile* globalFile = behavior != nullptr ? behavior->GetGlobalFile() : nullptr;
    if (opcode < kFirstGlobalTreeId) {
        // Stand-in: the primitive's own dialog (CreatePrimitiveDialog) runs here; until then a
        // primitive's parameters are not accepted and its operands stay as they were.
        return false;
    }
    EditParametersDialog dialog(globalFile, behavior, operands, wasDefault, editable);
    return dialog.DoModal() == IDOK;
}

#include "editor/primitives/EditNodeOperands.h"

#include "editor/app/EditorGameHost.h"
#include "editor/primitives/CreatePrimitiveDialog.h"
#include "host/MessageBox.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeScope.h"

bool EditNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault, bool editable) {
    // The game's global behaviour file; without a running game, the behaviour's own global file.
    iResFile* globalFile = GetEditorGameHost() != nullptr ? GetEditorGameHost()->GetObjectFile() : nullptr;
    if (globalFile == nullptr && behavior != nullptr)
        globalFile = behavior->GetGlobalFile();
    if (opcode >= kFirstGlobalTreeId) {
        // Stand-in: a call to another tree opens EditParametersDialog (the parameters dialog) when it is
        // built; until then the call counts as edited unchanged.
        return true;
    }
    std::unique_ptr<EditPrimDialog> dialog =
        CreatePrimitiveDialog(globalFile, behavior, opcode, operands, wasDefault, editable);
    if (dialog == nullptr)
        return true;
    return dialog->DoModal() == IDOK;
}

#include "editor/primitives/EditNodeOperands.h"

#include "editor/app/EditorGameHost.h"
#include "editor/primitives/CreatePrimitiveDialog.h"
#include "editor/trees/EditParametersDialog.h"
#include "host/MessageBox.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeScope.h"

bool EditNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault, bool editable) {
    // The game's global behaviour file; without a running game, the behaviour's own global file.
    iResFile* globalFile = GetEditorGameHost() != nullptr ? GetEditorGameHost()->GetObjectFile() : nullptr;
    if (globalFile == nullptr && behavior != nullptr)
        globalFile = behavior->GetGlobalFile();
    if (opcode >= kFirstGlobalTreeId) {
        // A call to another tree: its four arguments, named by the called tree's own file.
        EditParametersDialog dialog(behavior != nullptr ? behavior->GetGlobalFile() : nullptr, behavior, operands,
                                    wasDefault, editable);
        return dialog.DoModal() == IDOK;
    }
    std::unique_ptr<EditPrimDialog> dialog =
        CreatePrimitiveDialog(globalFile, behavior, opcode, operands, wasDefault, editable);
    if (dialog == nullptr)
        return true;
    return dialog->DoModal() == IDOK;
}

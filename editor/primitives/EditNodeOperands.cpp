/*
 * Runs the right operand dialog for a node, and works out the first operands of a new node by
 * borrowing the same dialogs without showing them. Opcodes from kFirstGlobalTreeId on are calls of
 * trees; those below go through CreatePrimitiveDialog, where null means there is nothing to edit.
 */
#include "editor/primitives/EditNodeOperands.h"

#include "editor/app/EditorGameHost.h"
#include "editor/primitives/CreatePrimitiveDialog.h"
#include "editor/trees/EditParametersDialog.h"
#include "host/MessageBox.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeScope.h"

namespace {

// The game's global behaviour file; without a running game, the behaviour's own global file.
iResFile* GlobalFileFor(Behavior* behavior) {
    iResFile* globalFile = GetEditorGameHost() != nullptr ? GetEditorGameHost()->GetObjectFile() : nullptr;
    // Also reached when a game host exists but has no object file. With no behaviour either, the
    // result stays null.
    if (globalFile == nullptr && behavior != nullptr)
        globalFile = behavior->GetGlobalFile();
    return globalFile;
}

}  // namespace

bool EditNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault, bool editable) {
    iResFile* globalFile = GlobalFileFor(behavior);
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
    // DoModal returns when the dialog ends; any result but IDOK counts as not edited.
    return dialog->DoModal() == IDOK;
}

void NewNodeOperands(Behavior* behavior, int16_t opcode, int16_t operands[4]) {
    // Filled first, so that each early return below leaves the four -1 words.
    for (int i = 0; i < 4; ++i)
        operands[i] = -1;
    if (opcode < 0 || opcode >= kFirstGlobalTreeId)
        return;
    int16_t block[4] = {0, 0, 0, 0};
    std::unique_ptr<EditPrimDialog> dialog =
        CreatePrimitiveDialog(GlobalFileFor(behavior), behavior, opcode, block, true, false);
    if (dialog == nullptr)
        return;
    // The dialog is never run; it writes into block, which is copied out afterwards. Random (8)
    // gives 0, kSourceMyTemp, 100, kSourceLiteral.
    dialog->WriteDefaults();
    for (int i = 0; i < 4; ++i)
        operands[i] = block[i];
}

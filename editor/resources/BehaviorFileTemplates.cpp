/*
 * Describes the behaviour-file window and the small dialog that sets its typical context, both as
 * plain data without any handlers. The window is resolved by template id through
 * FindDialogTemplate, and its controls are told apart by the ids in DialogIds.h.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

// The window has no OK or Cancel; Edit is its default button. The context dialog carries both,
// with OK as the default.
const std::vector<DialogTemplate>& BehaviorFileTemplates() {
    // Positions are literal numbers with a margin of 8. The right column steps by 28 for buttons
    // 24 high, from 36 down to 260; Semi Global File leaves that step and sits at 308 to 332,
    // level with the bottom of the tree list. A new button in the column has to fit the space
    // between 284 and 308 or push that last one down.
    static const std::vector<DialogTemplate> templates = {
        {kDialogEditBehavior,
         "Edit Behavior File",
         430,
         340,
         {
             {K::Static, kControlStatic, {8, 10, 44, 28}, "Type:"},
             {K::ReadOnlyEdit, kControlTreeTypeName, {48, 8, 168, 28}, ""},
             {K::Static, kControlStatic, {176, 10, 208, 28}, "File:"},
             {K::ReadOnlyEdit, kControlBehaviorFileName, {212, 8, 422, 28}, ""},
             {K::ListBox, kControlTreeScopeList, {8, 36, 120, 130}, ""},
             {K::Check, kControlAlphabetical, {8, 140, 120, 158}, "Alphabetical"},
             {K::Check, kControlShowNumbers, {8, 160, 120, 178}, "Show Numbers"},
             {K::Static, kControlStatic, {8, 190, 40, 208}, "ID:"},
             {K::ReadOnlyEdit, kControlTreeIdField, {44, 188, 120, 208}, ""},
             {K::ListBox, kControlTreeList, {128, 36, 300, 332}, ""},
             {K::DefaultButton, kControlEditTree, {308, 36, 422, 60}, "Edit"},
             {K::Button, kControlEditTreeParams, {308, 64, 422, 88}, "Edit Params"},
             {K::Button, kControlRenameTree, {308, 92, 422, 116}, "Rename"},
             {K::Button, kControlChangeTreeId, {308, 120, 422, 144}, "Change ID"},
             {K::Button, kControlNewTree, {308, 148, 422, 172}, "New"},
             {K::Button, kControlDeleteTree, {308, 176, 422, 200}, "Delete"},
             {K::Button, kControlEditTreeContext, {308, 204, 422, 228}, "Edit Context..."},
             {K::Button, kControlSaveTreesAsText, {308, 232, 422, 256}, "Save As..."},
             {K::Button, kControlPrintAllTrees, {308, 260, 422, 284}, "Print All Trees"},
             {K::Button, kControlSemiGlobalFile, {308, 308, 422, 332}, "Semi Global File"},
         }},
        {kDialogEditContext,
         "Set typical context",
         300,
         250,
         {
             {K::Static, kControlStatic, {8, 8, 292, 24}, "Executing object:"},
             {K::ListBox, kControlExecutingObject, {8, 26, 292, 106}, ""},
             {K::Static, kControlStatic, {8, 112, 292, 128}, "Stack object:"},
             {K::ListBox, kControlStackObject, {8, 130, 292, 210}, ""},
             {K::DefaultButton, kControlOk, {132, 218, 206, 242}, "OK"},
             {K::Button, kControlCancel, {218, 218, 292, 242}, "Cancel"},
         }},
    };
    return templates;
}

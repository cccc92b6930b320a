/*
 * Lays out the tree editor window and its four-argument parameter box as static data. A template
 * gives an id, a title, a width, a height and its controls; a control gives its kind, id,
 * rectangle (left, top, right, bottom) and text.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

// The diagram frame runs to 632 by 472 in a window of 640 by 480, which leaves a margin of 8.
// Labels share kControlStatic, so that id cannot single one out. In the parameter box the fields
// start 28 apart, at 10, 38, 66 and 94; a fifth would span 122 to 142 and run into the buttons at
// 136, which would have to move down.
const std::vector<DialogTemplate>& TreeEditorTemplates() {
    // The tree editor's controls start below the menu bar laid over the top of its client area.
    static const std::vector<DialogTemplate> templates = {
        {kDialogEditTree,
         "Edit Tree",
         640,
         480,
         {
             {K::Static, kControlStatic, {8, 28, 44, 44}, "Type:"},
             // The type and scope lists are the window's own drop-downs, which say what was chosen in them.
             {K::DropDownList, kControlTreeType, {48, 24, 168, 46}, ""},
             {K::ReadOnlyEdit, kControlNodeText, {176, 24, 632, 46}, ""},
             {K::Button, kControlCreateNode, {8, 52, 72, 74}, "Create"},
             {K::DropDownList, kControlTreeScope, {78, 52, 198, 74}, ""},
             {K::DropDownList, kControlTreeChoice, {204, 52, 632, 74}, ""},
             {K::Button, kControlCutNodes, {8, 80, 72, 102}, "Cut"},
             {K::Button, kControlCopyNodes, {78, 80, 142, 102}, "Copy"},
             {K::Button, kControlPasteNodes, {148, 80, 212, 102}, "Paste"},
             {K::Button, kControlUndoTree, {218, 80, 282, 102}, "Undo"},
             {K::Button, kControlAddComment, {300, 80, 400, 102}, "Add Comment"},
             {K::Button, kControlDeleteComment, {406, 80, 516, 102}, "Delete Comment"},
             {K::Static, kControlDiagramFrame, {8, 108, 632, 472}, ""},
         }},
        {kDialogEditParameters,
         "Edit Parameters",
         240,
         170,
         {
             {K::Static, kControlStatic, {8, 12, 100, 30}, "Argument 0:"},
             {K::Edit, kControlArgument0, {104, 10, 232, 30}, ""},
             {K::Static, kControlStatic, {8, 40, 100, 58}, "Argument 1:"},
             {K::Edit, kControlArgument1, {104, 38, 232, 58}, ""},
             {K::Static, kControlStatic, {8, 68, 100, 86}, "Argument 2:"},
             {K::Edit, kControlArgument2, {104, 66, 232, 86}, ""},
             {K::Static, kControlStatic, {8, 96, 100, 114}, "Argument 3:"},
             {K::Edit, kControlArgument3, {104, 94, 232, 114}, ""},
             {K::DefaultButton, kControlOk, {80, 136, 154, 160}, "OK"},
             {K::Button, kControlCancel, {158, 136, 232, 160}, "Cancel"},
         }},
    };
    return templates;
}

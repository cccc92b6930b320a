/*
 * Holds the layouts of the resource browser, its hex and string viewers and the reference window,
 * which consist almost wholly of custom controls that fill their dialog.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

// Ids repeat across these dialogs on purpose: the two viewers share kControlResourceText, and the
// browser and the reference window share kControlBrowserList. A control must therefore be looked
// up within its own dialog.
const std::vector<DialogTemplate>& ResourceBrowserTemplates() {
    static const std::vector<DialogTemplate> templates = {
        {kDialogResEdit,
         "Resource Editor",
         520,
         420,
         {
             {K::Custom, kControlBrowserList, {1, 1, 519, 201}, ""},
             {K::Custom, kControlResFileLine, {1, 202, 519, 220}, ""},
             {K::Custom, kControlResourceTree, {1, 221, 519, 419}, ""},
         }},
        {kDialogHexResource,
         "Hex Resource Editor",
         470,
         300,
         {
             {K::Custom, kControlResourceText, {1, 1, 469, 299}, ""},
         }},
        {kDialogStringResource,
         "String Resource Editor",
         420,
         300,
         {
             {K::Custom, kControlResourceText, {1, 1, 419, 299}, ""},
         }},
        {kDialogReference,
         "Reference",
         300,
         320,
         {
             {K::DropDownList, kControlReferenceChoice, {0, 0, 300, 24}, ""},
             {K::Custom, kControlBrowserList, {0, 24, 300, 320}, ""},
         }},
    };
    // Built on the first call and unchanged afterwards, so references into it stay valid.
    return templates;
}

/*
 * Describes the window for editing an object's definition: read-only fields name the object, a
 * filter and a list pick a field, and one edit box holds its value. There are no OK or Cancel
 * buttons in the layout.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

const std::vector<DialogTemplate>& ObjectDefinitionTemplates() {
    // Labels start at 8 and their controls at 64, with a label's top 2 lower than its control's,
    // as in 300 against 298 for the value. kControlDefinitionIndex also appears in the object
    // browser, so look it up within its own dialog.
    static const std::vector<DialogTemplate> templates = {
        {kDialogEditObjectDefinition,
         "Edit Object Definition",
         340,
         330,
         {
             {K::Static, kControlStatic, {8, 10, 60, 28}, "Folder:"},
             {K::ReadOnlyEdit, kControlDefinitionFolder, {64, 8, 332, 28}, ""},
             {K::Static, kControlStatic, {8, 34, 60, 52}, "File:"},
             {K::ReadOnlyEdit, kControlDefinitionFile, {64, 32, 220, 52}, ""},
             {K::Static, kControlStatic, {228, 34, 252, 52}, "ID:"},
             {K::ReadOnlyEdit, kControlDefinitionIndex, {256, 32, 332, 52}, ""},
             {K::Static, kControlStatic, {8, 58, 60, 76}, "Object:"},
             {K::ReadOnlyEdit, kControlDefinitionObject, {64, 56, 332, 76}, ""},
             {K::Static, kControlStatic, {8, 86, 60, 104}, "Filter:"},
             {K::DropDownList, kControlFieldFilter, {64, 84, 220, 106}, ""},
             {K::Static, kControlStatic, {8, 114, 60, 132}, "Field:"},
             {K::ListBox, kControlFieldList, {64, 112, 332, 290}, ""},
             {K::Static, kControlStatic, {8, 300, 60, 318}, "Value:"},
             {K::Edit, kControlFieldValue, {64, 298, 220, 318}, ""},
         }},
    };
    return templates;
}

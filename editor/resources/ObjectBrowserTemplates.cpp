/*
 * Describes the window that lists objects and the small dialog that asks for a new one's name,
 * mode and file. The browser shows the selected object's details in read-only fields at the top,
 * with a list at the left and a column of action buttons at the right. Both layouts are constant
 * data, built together on the first call.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

const std::vector<DialogTemplate>& ObjectBrowserTemplates() {
    // The browser's buttons are 24 high and step down by 28, from 108 to 248, so another one needs
    // the filter checks below moved and the height of 330 raised. An ampersand marks the next
    // letter as the access key; B, T, D, N and S are taken, and a new button needs a different
    // one. In the new-object dialog Cancel is the default button and OK a plain one, so the
    // default action creates nothing.
    static const std::vector<DialogTemplate> templates = {
        {kDialogObjectBrowser,
         "Object Browser",
         420,
         330,
         {
             {K::Static, kControlStatic, {8, 10, 60, 28}, "Folder:"},
             {K::ReadOnlyEdit, kControlFolder, {64, 8, 412, 28}, ""},
             {K::Static, kControlStatic, {8, 34, 60, 52}, "File:"},
             {K::ReadOnlyEdit, kControlObjectFile, {64, 32, 240, 52}, ""},
             {K::Static, kControlStatic, {252, 34, 276, 52}, "ID:"},
             {K::ReadOnlyEdit, kControlDefinitionIndex, {280, 32, 412, 52}, ""},
             {K::Static, kControlStatic, {8, 58, 60, 76}, "Object:"},
             {K::ReadOnlyEdit, kControlObjectName, {64, 56, 412, 76}, ""},
             {K::Static, kControlStatic, {8, 82, 60, 100}, "Status:"},
             {K::ReadOnlyEdit, kControlWriteState, {64, 80, 240, 100}, ""},
             {K::ListBox, kControlObjectList, {8, 108, 240, 322}, ""},
             {K::Button, kControlNewObjectInstance, {252, 108, 412, 132}, "New Object"},
             {K::DefaultButton, kControlEditBehavior, {252, 136, 412, 160}, "Edit &Behavior"},
             {K::Button, kControlEditTreeTable, {252, 164, 412, 188}, "Edit &Tree Table"},
             {K::Button, kControlEditDefinition, {252, 192, 412, 216}, "Edit &Definition"},
             {K::Button, kControlEditName, {252, 220, 412, 244}, "Edit &Name"},
             {K::Button, kControlSounds, {252, 248, 412, 272}, "&Sounds"},
             {K::Static, kControlStatic, {252, 278, 412, 294}, "Filter List:"},
             {K::Check, kControlFilterLeads, {252, 296, 330, 312}, "Leads"},
             {K::Check, kControlFilterPeople, {334, 296, 412, 312}, "People"},
             {K::Check, kControlFilterEnabled, {252, 312, 330, 328}, "Enabled"},
         }},
        {kDialogNewObject,
         "New Object",
         300,
         140,
         {
             {K::Static, kControlStatic, {8, 10, 60, 28}, "Name:"},
             {K::ComboBox, kControlNewObjectName, {64, 8, 292, 30}, ""},
             {K::DropDownList, kControlNewObjectMode, {64, 38, 292, 60}, ""},
             {K::ComboBox, kControlNewObjectFile, {64, 68, 292, 90}, ""},
             {K::Button, kControlOk, {132, 108, 206, 132}, "OK"},
             {K::DefaultButton, kControlCancel, {218, 108, 292, 132}, "Cancel"},
         }},
    };
    // Returns the shared table itself, which callers can only read.
    return templates;
}

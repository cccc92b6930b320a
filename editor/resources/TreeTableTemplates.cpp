/*
 * Describes the layout of the tree-table window as static data, with the entries and their buttons
 * on the left and the motive values on the right. The window's code finds its controls by these
 * ids, and the letter after & in a button label is the one its Alt accelerator uses.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

const std::vector<DialogTemplate>& TreeTableTemplates() {
    // The nine buttons mark nine different letters, which is why Set Check marks its t and Clear
    // Check its l. The left column ends at 372 and the right one spans 384 to 552 in a width of
    // 560. Lists, drop-downs and edit fields have no text here because the window fills them as it
    // opens.
    static const std::vector<DialogTemplate> templates = {
        {kDialogEditTreeTable,
         "Edit Tree Table",
         560,
         332,
         {
             {K::Static, kControlStatic, {8, 10, 40, 28}, "File:"},
             {K::ReadOnlyEdit, kControlTableFileName, {44, 8, 300, 28}, ""},
             {K::Static, kControlStatic, {8, 36, 300, 52}, "Check Tree / Action Tree"},
             {K::ListBox, kControlTableEntries, {8, 54, 300, 190}, ""},
             {K::Button, kControlTableEntryUp, {308, 54, 372, 78}, "&Up"},
             {K::Button, kControlTableNewEntry, {308, 84, 372, 108}, "&New"},
             {K::Button, kControlTableDeleteEntry, {308, 114, 372, 138}, "&Delete"},
             {K::DropDownList, kControlTableScope, {8, 198, 120, 220}, ""},
             {K::DropDownList, kControlTableTree, {126, 198, 372, 220}, ""},
             {K::Button, kControlTableSetCheck, {8, 228, 96, 252}, "Se&t Check"},
             {K::Button, kControlTableClearCheck, {100, 228, 188, 252}, "C&lear Check"},
             {K::Button, kControlTableSetAction, {192, 228, 280, 252}, "S&et Action"},
             {K::Button, kControlTableClearAction, {284, 228, 372, 252}, "&Clear Action"},
             {K::Static, kControlStatic, {8, 264, 288, 282}, "Attenuation Value (fall-off factor per tile) :"},
             {K::Edit, kControlTableAttenuation, {292, 262, 372, 282}, ""},
             {K::Button, kControlTableApply, {8, 300, 96, 324}, "&Apply"},
             {K::Button, kControlTableSave, {100, 300, 188, 324}, "&Save"},
             {K::Check, kControlAlphabetical, {384, 8, 470, 26}, "Alphabetical"},
             {K::Check, kControlTableFiltered, {474, 8, 552, 26}, "Filtered"},
             {K::Static, kControlStatic, {384, 36, 552, 52}, "Motive Values:"},
             {K::ListBox, kControlTableMotives, {384, 54, 552, 252}, ""},
             {K::Static, kControlStatic, {384, 264, 420, 282}, "Edit:"},
             {K::Edit, kControlTableMotiveValue, {424, 262, 552, 282}, ""},
         }},
    };
    return templates;
}

/*
 * Holds the templates that are not tied to one editor window, such as About, text entry, questions
 * and alerts, and the lookup that serves every dialog of the editor. A caller gives
 * FindDialogTemplate an id; it walks the tables of all the windows in order and returns a pointer
 * into the one that has it. Each table is a function-local static, built when the search first
 * reaches it.
 */
#include "editor/base/DialogTemplate.h"

#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

// The question and the alerts put their text under kControlMessage and number their buttons as OK,
// Cancel and third, whatever the captions say: "Yes" answers as kControlOk and "No" as
// kControlCancel.
const std::vector<DialogTemplate>& CommonTemplates() {
    // The three-button alert fills its width of 340 exactly: margins of 20, three buttons of 90
    // and two gaps of 15.
    static const std::vector<DialogTemplate> templates = {
        {kDialogAbout,
         "About Orvex",
         300,
         124,
         {
             {K::Static, kControlAboutVersion, {12, 12, 288, 30}, "Orvex Version 1.0"},
             {K::Static, kControlAboutPurpose, {12, 34, 288, 52}, "The behaviour editor of Tovis"},
             {K::Static, kControlAboutCredits, {12, 56, 288, 74}, "Written by the Tovis developers"},
             {K::DefaultButton, kControlOk, {214, 88, 288, 112}, "OK"},
         }},
        {kDialogGetString,
         "Get String",
         390,
         200,
         {
             {K::Static, kControlPrompt, {8, 8, 382, 56}, "Static"},
             // Its lines break at the box's width rather than scrolling sideways: the framework's text
             // editor has no sideways scrolling.
             {K::MultiLineEdit, kControlStringEdit, {8, 60, 382, 156}, ""},
             {K::DefaultButton, kControlOk, {222, 164, 296, 188}, "OK"},
             {K::Button, kControlCancel, {306, 164, 380, 188}, "Cancel"},
         }},
        {kDialogAreYouSure,
         "Are you sure?",
         320,
         110,
         {
             {K::Static, kControlMessage, {12, 12, 308, 62}, "Are you sure?"},
             {K::DefaultButton, kControlOk, {76, 74, 156, 98}, "Yes"},
             {K::Button, kControlCancel, {166, 74, 246, 98}, "No"},
         }},
        {kDialogAlert,
         "Hey, you!",
         320,
         110,
         {
             {K::Static, kControlMessage, {12, 12, 308, 62}, "Are you sure?"},
             {K::DefaultButton, kControlOk, {123, 74, 197, 98}, "Foo"},
         }},
        {kDialogAlert3,
         "Hey, you!",
         340,
         110,
         {
             {K::Static, kControlMessage, {12, 12, 328, 62}, "Are you sure?"},
             {K::DefaultButton, kControlOk, {20, 74, 110, 98}, "Wow..."},
             {K::Button, kControlCancel, {125, 74, 215, 98}, "Wow..."},
             {K::Button, kControlThird, {230, 74, 320, 98}, "Wow..."},
         }},
        {kDialogSaveAsText,
         "Save Behaviors As Text",
         400,
         160,
         {
             {K::Static,
              kControlStatic,
              {8, 8, 392, 40},
              "Save to a file a text representation of all the behaviors for this object."},
             {K::Static, kControlStatic, {8, 50, 100, 70}, "File to save to:"},
             {K::Edit, kControlSaveFileName, {104, 48, 392, 70}, ""},
             {K::Check, kControlPrivateOnly, {8, 82, 200, 100}, "Private Only"},
             {K::Check, kControlPrintNodeText, {8, 104, 200, 122}, "Print Node Text"},
             {K::DefaultButton, kControlOk, {232, 128, 306, 152}, "OK"},
             {K::Button, kControlCancel, {316, 128, 390, 152}, "Cancel"},
         }},
    };
    return templates;
}

// Returns null for an unknown id. The result points into a static table, so the caller must not
// free it, and it stays valid while the program runs.
const DialogTemplate* FindDialogTemplate(uint32_t id) {
    // Each kind of editor window keeps its templates in a table of its own, in this folder.
    using TableFunction = const std::vector<DialogTemplate>& (*)();
    // A new table function has to be added here or its dialogs are never found. Storing functions
    // rather than vectors leaves each table to be built on demand, whatever order the source files
    // are initialised in.
    static constexpr TableFunction kTables[] = {
        &CommonTemplates,      &ResourceBrowserTemplates, &ObjectBrowserTemplates,    &BehaviorFileTemplates,
        &LiveObjectTemplates,  &TreeEditorTemplates,      &AnimationBrowserTemplates, &PrintTemplates,
        &PrimitiveTemplates,   &PrimitiveTemplates32,     &TreeTableTemplates,        &ObjectDefinitionTemplates,
        &PrimitiveTemplates16, &TracerTemplates,
    };
    // For kDialogResEdit, the six common templates are compared first, then the browser table
    // matches at its first entry; later tables are not touched.
    for (TableFunction table : kTables) {
        // Must stay a reference: the address of a copy would dangle after the return.
        for (const DialogTemplate& t : table()) {
            if (t.id == id)
                return &t;
        }
    }
    return nullptr;
}

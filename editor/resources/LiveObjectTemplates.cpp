/*
 * Holds the layouts of four windows that look into the running game: an object inspector, a
 * terrain tuner, a relationships list and a list of simulation globals. It is plain data behind
 * one accessor, with no behaviour of its own. Lists, edit fields and custom controls carry empty
 * text, so the values they show have to come from the code that opens the window. That code
 * reaches a control through its kControl id, which makes the ids the link between layout and
 * behaviour.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

// The table is a local static, built on the first call and kept until the program ends. Code that
// runs during another file's static initialization can therefore call this without depending on
// the order in which files are initialized.
const std::vector<DialogTemplate>& LiveObjectTemplates() {
    // An entry gives id, caption, width, height and controls; a control gives kind, id, rectangle
    // and text. Rectangles are left, top, right, bottom, not position and size: the inspector's
    // Delete button {188, 8, 292, 28} is 104 wide and 20 high, and ends 8 short of the window's
    // width of 300. Changing a width or height means moving the controls that follow that edge,
    // such as the inspector's object list, which stops 1 short at 299 and 319. Plain labels share
    // kControlStatic, so a label whose text must change at run time needs an id of its own.
    static const std::vector<DialogTemplate> templates = {
        {kDialogObjectInspector,
         "Object Inspector",
         300,
         320,
         {
             {K::Static, kControlStatic, {8, 10, 60, 28}, "Sort By:"},
             {K::DropDownList, kControlInspectorSort, {64, 8, 180, 28}, ""},
             {K::Static, kControlStatic, {8, 36, 60, 54}, "Filter:"},
             {K::DropDownList, kControlInspectorFilter, {64, 34, 180, 54}, ""},
             {K::Button, kControlInspectorDelete, {188, 8, 292, 28}, "Delete"},
             {K::Button, kControlInspectorTrace, {188, 34, 292, 54}, "Trace"},
             {K::Button, kControlInspectorRelationships, {8, 62, 146, 82}, "Relationships"},
             {K::Button, kControlInspectorCleanUp, {154, 62, 292, 82}, "Clean up People"},
             {K::Custom, kControlInspectorObjects, {1, 90, 299, 319}, ""},
         }},
        {kDialogTerrainTweak,
         "Terrain Tweak",
         360,
         330,
         {
             {K::Static, kControlStatic, {8, 8, 170, 24}, "Color Table"},
             {K::DropDownList, kControlTerrainColors, {8, 26, 170, 46}, ""},
             {K::Static, kControlStatic, {8, 54, 22, 72}, "R"},
             {K::Edit, kControlTerrainRed, {24, 52, 64, 72}, ""},
             {K::Static, kControlStatic, {68, 54, 82, 72}, "G"},
             {K::Edit, kControlTerrainGreen, {84, 52, 124, 72}, ""},
             {K::Static, kControlStatic, {128, 54, 142, 72}, "B"},
             {K::Edit, kControlTerrainBlue, {144, 52, 184, 72}, ""},
             {K::Static, kControlStatic, {192, 8, 352, 24}, "Light Source"},
             {K::Static, kControlStatic, {192, 28, 280, 46}, "Latitde/pi"},
             {K::Edit, kControlTerrainLatitude, {282, 26, 352, 46}, ""},
             {K::Static, kControlStatic, {192, 54, 280, 72}, "Longitude/pi"},
             {K::Edit, kControlTerrainLongitude, {282, 52, 352, 72}, ""},
             {K::Check, kControlTerrainSpriteGrass, {8, 84, 176, 102}, "Enable sprite grass"},
             {K::Check, kControlTerrainBladeGrass, {8, 104, 176, 122}, "Enable blade grass"},
             {K::Check, kControlTerrainOverlay, {192, 84, 352, 102}, "Show Overlay"},
             {K::Static, kControlStatic, {8, 132, 176, 148}, "Blade Params"},
             {K::Static, kControlStatic, {8, 154, 130, 172}, "Min. Shade Disp."},
             {K::Edit, kControlTerrainShadeMin, {132, 152, 190, 172}, ""},
             {K::Static, kControlStatic, {8, 178, 130, 196}, "Max. Shade Disp."},
             {K::Edit, kControlTerrainShadeMax, {132, 176, 190, 196}, ""},
             {K::Check, kControlTerrainInverted, {8, 202, 352, 220}, "Enable inverted displacement"},
             {K::Static, kControlStatic, {196, 154, 306, 172}, "Zero Density Point"},
             {K::Edit, kControlTerrainZeroDensity, {308, 152, 352, 172}, ""},
             {K::Static, kControlStatic, {196, 178, 306, 196}, "High Density Point"},
             {K::Edit, kControlTerrainHighDensity, {308, 176, 352, 196}, ""},
             {K::Static, kControlStatic, {8, 228, 130, 246}, "Max. Blades Per Tile"},
             {K::Edit, kControlTerrainMaxBlades, {132, 226, 190, 246}, ""},
             {K::Static, kControlStatic, {8, 254, 70, 272}, "Rand Seed"},
             {K::Edit, kControlTerrainSeed, {72, 252, 190, 272}, ""},
             {K::Button, kControlTerrainReseed, {198, 252, 270, 272}, "Reseed"},
             {K::Check, kControlTerrainSmallScale, {8, 278, 352, 296}, "Draw at small scale"},
             {K::DefaultButton, kControlTerrainApply, {192, 302, 268, 324}, "Apply"},
             {K::Button, kControlTerrainDump, {276, 302, 352, 324}, "Dump"},
         }},
        {kDialogRelationships,
         "Relationships",
         240,
         300,
         {
             {K::Button, kControlRelUpdate, {8, 8, 120, 28}, "Update Lists"},
             {K::ListBox, kControlRelOthers, {8, 36, 232, 124}, ""},
             {K::Custom, kControlRelValues, {8, 132, 232, 292}, ""},
         }},
        {kDialogSimGlobals,
         "Simulation Globals",
         200,
         300,
         {
             {K::Button, kControlGlobalsUpdate, {8, 8, 80, 28}, "Update"},
             {K::Custom, kControlGlobalsList, {8, 36, 192, 292}, ""},
         }},
    };
    // Hands out the one shared table, so a reference or pointer to an entry stays valid for the
    // rest of the program.
    return templates;
}

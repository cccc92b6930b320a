// The tree editor's catalogue in the running editor, headless, through the built program: the
// primitives' drop-down opens below its box a dozen items tall with a scroll bar, over a tree whose
// first column lies inside the view, and the editor's frame names the scenario folder (the stored
// picture; TOVIS_WRITE_FRAME=<folder>/ writes it anew). An Expression created from it reads as its
// dialog's Defaults make it, in view and selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"

namespace {

TEST(EditorCatalogueScript, ThePrimitivesDropDownFitsBelowItsBoxWithAScrollBar) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-catalogue");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("editor-catalogue"), events.back().frame + 10), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    for (const char* name : {"editor-catalogue-drop-down.png", "editor-catalogue-created.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
}

}  // namespace

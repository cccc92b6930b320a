// The tree editor's and the print preview's scroll bars in the running game, headless, through the built
// program: "Clock main" of the clock opens in a tree editor whose diagram reaches past the window on the
// right and below; clicks on the vertical bar's track bring the nodes below into view and the horizontal
// bar's thumb dragged to its end those on the right; the mouse wheel moves the diagram back up. The zoomed
// print preview's page moves by its bar and by the wheel.
// The desktop at each step matches the stored pictures; set TOVIS_UPDATE_GOLDEN=1 to store them anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"

namespace {

TEST(EditorScrollBarsScript, TheTreeEditorAndTheZoomedPreviewScrollByTheirBars) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-scroll-bars");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-scroll-bars").string() + "' --frames " +
                          std::to_string(events.back().frame + 10)),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    for (const char* name : {"editor-scroll-tree.png", "editor-scroll-tree-down.png", "editor-scroll-tree-right.png",
                             "editor-scroll-tree-wheel.png", "editor-scroll-preview.png",
                             "editor-scroll-preview-foot.png", "editor-scroll-preview-wheel.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
}

}  // namespace

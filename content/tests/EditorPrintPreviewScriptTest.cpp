// Print Preview of the behaviour editor in the running game, headless, through the built program:
// opened from the editor's File menu, it shows the first of the sample's pages as white paper with the
// page controls, Two Page shows both side by side, One Page and Next Page turn to the second alone, Zoom
// In enlarges it, and Close leaves it, writing nothing. The desktop at each step matches the stored pictures;
// set TOVIS_UPDATE_GOLDEN=1 to store them anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"

namespace {

TEST(EditorPrintPreviewScript, ThePagesShowAsPaperAndThePageControlsTurnZoomAndClose) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-print-preview");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-print-preview").string() + "' --frames " +
                          std::to_string(events.back().frame + 10)),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    EXPECT_FALSE(std::filesystem::exists(program.Data() / "print-1.png"));

    for (const char* name : {"editor-preview-first.png", "editor-preview-two.png", "editor-preview-second.png",
                             "editor-preview-zoomed.png", "editor-preview-closed.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
}

}  // namespace

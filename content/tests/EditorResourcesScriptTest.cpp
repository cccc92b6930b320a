// The resource browser, the hex viewer and the reference window in the running game's editor,
// headless, through the built program: the script opens each from the Window menu and the desktop's
// picture at the end (the browser with the object file's types, the hex dump of its constant list and
// the reference window listing the constants, with the animation browser over them) matches the stored
// one, and so does the game's house with the browser's preview character standing in it. Set
// TOVIS_UPDATE_GOLDEN=1 to store the desktop's picture anew, TOVIS_WRITE_FRAME to write the house's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "host/EditorDesktop.h"

namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "editor-resources-editor.png";

TEST(EditorResourcesScript, TheBrowserTheHexViewerAndTheReferenceWindowShowTheObjectFile) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-resources");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-resources").string() + "' --frames " +
                          std::to_string(events.back().frame + 10) + " --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    EXPECT_FALSE(ReadFile(program.Data() / "editor-resources-game.png").empty());
    for (const char* shot :
         {"editor-animation-browser.png", "editor-animation-tuned.png", "editor-animation-stopped.png"})
        EXPECT_FALSE(ReadFile(program.Data() / shot).empty()) << shot;
    ExpectShotMatchesGolden(program.Data() / "end.png", "editor-resources-house.png");

    const std::string desktop = ReadFile(program.Data() / host::EditorScreenshotPath("end.png"));
    ASSERT_FALSE(desktop.empty());
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(kGolden, std::ios::binary) << desktop;
        GTEST_SKIP() << "stored " << kGolden;
    }
    EXPECT_TRUE(desktop == ReadFile(kGolden)) << "the editor's desktop differs from " << kGolden;
}

}  // namespace

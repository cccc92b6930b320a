// The editor opened in a real window system: the built program runs in its window on a virtual X display
// (xvfb-run), xdotool enters house 2 and presses 'e' in the game's own window, and the editor's window
// shows beside the game's; its desktop at the end matches the stored picture. The tree editor's script
// played in the real windows shows the tree editor as it shows headless. Skipped, saying why, where
// xvfb-run or xdotool is missing. Set TOVIS_UPDATE_GOLDEN=1 to store the pictures anew.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "content/tests/WindowTools.h"
#include "host/EditorDesktop.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "editor-xvfb-editor.png";

TEST(EditorXvfbScript, EPressedInTheGamesWindowOpensTheEditorsWindowBesideIt) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::filesystem::path script = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "editor-xvfb.sh";
    const std::filesystem::path errors = program.Data().parent_path() / "xvfb-errors.txt";
    // Enough frames for the house to load, the editor to open and its splash to go at any speed.
    const std::string command = "cd '" + program.Data().string() +
                                "' && timeout 500 xvfb-run -a -s '-screen 0 1920x1080x24' '" + script.string() + "' '" +
                                (program.Data().parent_path() / "tovis").string() + "' 900 end.png >/dev/null 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(errors);

    const std::string desktop = ReadFile(program.Data() / host::EditorScreenshotPath("end.png"));
    ASSERT_FALSE(desktop.empty()) << "the editor was not running at the end: " << ReadFile(errors);
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(kGolden, std::ios::binary) << desktop;
        GTEST_SKIP() << "stored " << kGolden;
    }
    EXPECT_TRUE(desktop == ReadFile(kGolden)) << "the editor's desktop differs from " << kGolden;
}

TEST(EditorXvfbScript, TheTreeEditorOnTheClockLooksInTheRealWindowsAsHeadless) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::filesystem::path errors = program.Data().parent_path() / "xvfb-errors.txt";
    const std::string command = "cd '" + program.Data().string() +
                                "' && timeout 500 xvfb-run -a -s '-screen 0 1920x1080x24' '" +
                                (std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "xvfb-input.sh").string() + "' '" +
                                (program.Data().parent_path() / "tovis").string() + "' 160 end.png '" +
                                ScriptPath("editor-trees-window").string() + "' >/dev/null 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(errors);
    // Taken in the editor's real window; the same script headless draws the same picture.
    ExpectShotMatchesGolden(program.Data() / "editor-trees-window.png", "editor-trees-window.png");
}

}  // namespace

// The game's and the editor's real windows on a virtual X display that keeps no pixels of covered
// windows (xvfb-windows.sh drives them with xdotool). The editor's window, covered by the game's and
// uncovered again, or moved off the screen's edge and back, shows at once what it showed before, also
// with a modal dialog open; a modal window opened by either window (the game's quit box, the editor's
// file chooser) brings its window in front of the other. Skipped, saying why, where xvfb-run, xdotool
// or ImageMagick's import is missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"

namespace {

std::string MissingWindowTools() {
    for (const std::string tool : {"xvfb-run", "xdotool", "import", "xwininfo"}) {
        if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0)
            return tool + " is not installed (scripts/install-deps.sh installs it): the run in a window is left out";
    }
    return "";
}

TEST(WindowsXvfbScript, UncoveredWindowsRepaintAndModalWindowsComeToTheFront) {
    if (const std::string missing = MissingWindowTools(); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::filesystem::path out = program.Data();
    const std::filesystem::path errors = program.Data().parent_path() / "xvfb-errors.txt";
    const std::string command = "cd '" + program.Data().string() +
                                "' && timeout 600 xvfb-run -a -s '-screen 0 1920x1080x24' '" +
                                (std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "xvfb-windows.sh").string() + "' '" +
                                (program.Data().parent_path() / "tovis").string() + "' '" + out.string() +
                                "' >/dev/null 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(errors);

    // Each pair: the editor's window before it was hidden, and once it showed again.
    const std::pair<const char*, const char*> pairs[] = {
        {"editor-shown.png", "editor-uncovered.png"},
        {"editor-shown.png", "editor-back.png"},
        {"chooser-shown.png", "chooser-uncovered.png"},
    };
    for (const auto& [before, after] : pairs) {
        Frame shown;
        Frame again;
        ASSERT_TRUE(ReadPng((out / before).string(), &shown)) << before;
        ASSERT_TRUE(ReadPng((out / after).string(), &again)) << after;
        ASSERT_EQ(shown.width, again.width) << after;
        ASSERT_EQ(shown.height, again.height) << after;
        const FrameDifference difference = CompareFrames(again, shown);
        EXPECT_EQ(difference.count, 0u) << after << " differs from " << before << " first at " << difference.firstX
                                        << "," << difference.firstY;
    }
    // The pictures stay beside the data for a look (TOVIS_WRITE_FRAME names a folder to keep them in).
    if (const char* keep = std::getenv("TOVIS_WRITE_FRAME")) {
        for (const char* name : {"editor-shown.png", "editor-uncovered.png", "editor-back.png", "quit-front.png",
                                 "chooser-front.png", "chooser-shown.png", "chooser-uncovered.png"})
            std::filesystem::copy_file(out / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace

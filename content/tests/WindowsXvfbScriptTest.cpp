// The game's and the editor's real windows on a virtual X display that keeps no pixels of covered
// windows (xvfb-windows.sh drives them with xdotool). The editor's window, covered by the game's and
// uncovered again, or moved off the screen's edge and back, shows at once what it showed before, also
// with a modal dialog open; a modal window opened by either window (the game's quit box, the editor's
// file chooser) brings its window in front of the other. Skipped, saying why, where xvfb-run, xdotool
// or ImageMagick's import is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "content/tests/WindowTools.h"
#include "game/tests/FramePicture.h"

namespace {

TEST(WindowsXvfbScript, UncoveredWindowsRepaintAndModalWindowsComeToTheFront) {
    if (const std::string missing = MissingWindowTools({"xvfb-run", "xdotool", "import", "xwininfo"}); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::filesystem::path out = program.Data();
    ASSERT_EQ(program.RunShellScript("xvfb-windows.sh", "'" + out.string() + "'"), 0) << program.Errors();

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

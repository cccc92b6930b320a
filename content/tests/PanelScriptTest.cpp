// panel.input through the built program: the control panel's strip in live, buy, build and options mode
// with the household's person chosen, and the four person panels, looks as the pictures kept of it
// (content/tests/golden/; TOVIS_UPDATE_GOLDEN=1 stores them anew). Only the strip is compared: the house
// above it has pictures of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

constexpr int kStripHeight = 150;

Frame Strip(const Frame& screen) {
    Frame strip{screen.width, kStripHeight, {}};
    const size_t first = static_cast<size_t>(screen.height - kStripHeight) * static_cast<size_t>(screen.width);
    strip.pixels.assign(screen.pixels.begin() + static_cast<std::ptrdiff_t>(first), screen.pixels.end());
    return strip;
}

TEST(PanelScript, TheControlPanelInEachModeLooksAsKept) {
    const std::vector<host::InputEvent> events = ScriptEvents("panel");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("panel"), events.back().frame + 1), 0) << program.Errors();
    const std::filesystem::path golden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";
    for (const char* mode : {"live", "skills", "personality", "relationships", "buy", "build", "options"}) {
        SCOPED_TRACE(mode);
        Frame shown;
        ASSERT_TRUE(ReadPng((program.Data() / ("panel-" + std::string(mode) + ".png")).string(), &shown));
        ASSERT_GE(shown.height, kStripHeight);
        const Frame strip = Strip(shown);
        StoreOrCompareFrame(strip, (golden / ("panel-" + std::string(mode) + "-strip.png")).string());
    }
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr)
        GTEST_SKIP() << "stored the strips in " << golden;
}

}  // namespace

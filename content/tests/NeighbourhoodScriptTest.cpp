// The neighbourhood as the player first sees it: neighbourhood.input hovers over house 2, and the
// screenshot of the highlighted street matches the picture checked in beside the script
// (content/tests/golden/; TOVIS_WRITE_FRAME names a folder to write a new one to).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

TEST(NeighbourhoodScript, TheHighlightedStreetLooksAsItsPicture) {
    const std::vector<host::InputEvent> events = ScriptEvents("neighbourhood");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("neighbourhood"), events.back().frame + 1), 0) << program.Errors();
    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / "neighbourhood-hover.png").string(), &shown));
    if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
        EXPECT_TRUE(WritePng(std::string(out) + "neighbourhood-hover.png", shown));
    }
    Frame expected;
    const std::string path = std::string(TOVIS_INPUT_SCRIPTS) + "golden/neighbourhood-hover.png";
    ASSERT_TRUE(ReadPng(path, &expected)) << path;
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    const FrameDifference difference = CompareFrames(shown, expected);
    EXPECT_EQ(difference.count, 0u) << "first at " << difference.firstX << "," << difference.firstY;
}

}  // namespace

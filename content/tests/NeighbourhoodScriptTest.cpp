// The neighbourhood as the player first sees it: neighbourhood.input hovers over house 2, and the
// screenshot of the highlighted street matches the picture checked in beside the script
// (content/tests/golden/; TOVIS_WRITE_FRAME names a folder to write a new one to).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

TEST(NeighbourhoodScript, TheHighlightedStreetLooksAsItsPicture) {
    const std::vector<host::InputEvent> events = ScriptEvents("neighbourhood");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("neighbourhood"), events.back().frame + 1), 0) << program.Errors();
    ExpectShotMatchesGolden(program.Data() / "neighbourhood-hover.png", "neighbourhood-hover.png");
}

}  // namespace

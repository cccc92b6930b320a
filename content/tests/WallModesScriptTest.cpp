// wall-modes.input through the built program: the house with its walls up, cut down and cut away around
// the kitchen, in two turns of the view, looks as the pictures checked in beside the scripts
// (content/tests/golden/wall-modes-*.png; TOVIS_WRITE_FRAME names a folder to write new ones to). Every
// door and window stands once in its wall, or is cut down with it, and the bed lies whole along its wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

TEST(WallModesScript, EachWayOfShowingTheWallsLooksAsItsPictureInTwoTurns) {
    const std::vector<host::InputEvent> events = ScriptEvents("wall-modes");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("wall-modes"), events.back().frame + 1), 0) << program.Errors();
    for (const char* mode : {"up", "down", "cutaway"}) {
        for (const char* turn : {"0", "1"}) {
            const std::string name = std::string("wall-modes-") + mode + "-" + turn + ".png";
            SCOPED_TRACE(name);
            ExpectShotMatchesGolden(program.Data() / name, name);
        }
    }
}

}  // namespace

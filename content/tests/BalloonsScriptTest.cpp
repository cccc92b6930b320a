// The balloon scripts through the built program: the picture of a chat the player ordered through the
// people pie, a speech balloon over each of the two people, the picture of a person thinking of a
// need in ordinary play, and the balloon of an order that cannot be carried out (a walk into a room
// without a door), each looks as the one kept by its name in content/tests/golden/ (TOVIS_UPDATE_GOLDEN
// stores them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

struct BalloonShot {
    const char* script;
    const char* picture;
    const char* name;
};

class BalloonsScript : public ::testing::TestWithParam<BalloonShot> {};

TEST_P(BalloonsScript, ThePictureLooksAsKept) {
    const BalloonShot shot = GetParam();
    const std::vector<host::InputEvent> events = ScriptEvents(shot.script);
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath(shot.script), events.back().frame + 1), 0) << program.Errors();
    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / shot.picture).string(), &shown));
    const std::string golden = std::string(TOVIS_INPUT_SCRIPTS) + "golden/" + shot.picture;
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WritePng(golden, shown));
        GTEST_SKIP() << "stored " << golden;
    }
    Frame kept;
    ASSERT_TRUE(ReadPng(golden, &kept)) << golden;
    ASSERT_EQ(shown.width, kept.width);
    ASSERT_EQ(shown.height, kept.height);
    // A channel step or two and a few stray pixels are no change; a balloon missing is hundreds.
    const FrameDifference difference = CompareFrames(shown, kept, 2);
    EXPECT_LE(difference.count, 100u) << "first at (" << difference.firstX << ", " << difference.firstY << ")";
}

INSTANTIATE_TEST_SUITE_P(Balloons, BalloonsScript,
                         ::testing::Values(BalloonShot{"balloons", "balloons-chat.png", "Chat"},
                                           BalloonShot{"balloons-thought", "balloons-thought.png", "Thought"},
                                           BalloonShot{"order-cannot", "order-cannot.png", "CannotBeDone"}),
                         [](const ::testing::TestParamInfo<BalloonShot>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

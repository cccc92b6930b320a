// scroll.input through the built program: a tap of an arrow, an arrow held with its repeats and the left
// button held in the border each move the house view as the pictures checked in beside the script show
// (content/tests/golden/scroll-*.png), and the view stops the moment the key or the button is let go: the
// picture taken a second later is the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

TEST(ScrollScript, TheViewMovesWithTheKeysAndTheBorderAndStopsOnRelease) {
    const std::vector<host::InputEvent> events = ScriptEvents("scroll");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("scroll"), events.back().frame + 1), 0) << program.Errors();
    for (const char* name : {"scroll-start.png", "scroll-tap.png", "scroll-held.png", "scroll-border.png"}) {
        SCOPED_TRACE(name);
        ExpectShotMatchesGolden(program.Data() / name, name);
    }
    const auto read = [&](const char* name) {
        Frame frame;
        EXPECT_TRUE(ReadPng((program.Data() / name).string(), &frame)) << name;
        return frame;
    };
    // Each scroll moved the picture; after each release it stands still.
    EXPECT_NE(CompareFrames(read("scroll-start.png"), read("scroll-tap.png")).count, 0u);
    EXPECT_NE(CompareFrames(read("scroll-tap.png"), read("scroll-held.png")).count, 0u);
    EXPECT_NE(CompareFrames(read("scroll-held-later.png"), read("scroll-border.png")).count, 0u);
    EXPECT_EQ(CompareFrames(read("scroll-held.png"), read("scroll-held-later.png")).count, 0u);
    EXPECT_EQ(CompareFrames(read("scroll-border.png"), read("scroll-border-later.png")).count, 0u);
}

}  // namespace

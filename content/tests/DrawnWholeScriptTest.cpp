// drawn-whole.input through the built program: every picture it takes looks as the one kept by its name
// in content/tests/golden/ (TOVIS_UPDATE_GOLDEN stores them anew). A picture added to the script is
// compared as soon as its kept picture is stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

TEST(DrawnWholeScript, EveryPictureLooksAsKept) {
    const std::vector<host::InputEvent> events = ScriptEvents("drawn-whole");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("drawn-whole"), events.back().frame + 1), 0) << program.Errors();
    size_t pictures = 0;
    for (const host::InputEvent& event : events) {
        if (event.action != host::InputAction::Screenshot)
            continue;
        SCOPED_TRACE(event.text);
        ++pictures;
        Frame shown;
        ASSERT_TRUE(ReadPng((program.Data() / event.text).string(), &shown));
        const std::string golden = std::string(TOVIS_INPUT_SCRIPTS) + "golden/" + event.text;
        if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
            EXPECT_TRUE(WritePng(golden, shown));
            continue;
        }
        Frame kept;
        ASSERT_TRUE(ReadPng(golden, &kept)) << golden;
        ASSERT_EQ(shown.width, kept.width);
        ASSERT_EQ(shown.height, kept.height);
        // A channel step or two, and a few stray pixels along the figures' edges, are not a change.
        const FrameDifference difference = CompareFrames(shown, kept, 2);
        EXPECT_LE(difference.count, static_cast<size_t>(shown.width * shown.height / 500))
            << "first at (" << difference.firstX << ", " << difference.firstY << ")";
    }
    EXPECT_GE(pictures, 2u);
}

}  // namespace

// live.input's picture of the open pie on the fridge (the people and motives panels below, the selected
// person's head in the pie) matches the kept picture of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

TEST(LiveScript, TheOpenPieOnTheFridgeLooksAsKept) {
    const std::vector<host::InputEvent> events = ScriptEvents("live");
    const auto pie = std::find_if(events.begin(), events.end(), [](const host::InputEvent& event) {
        return event.action == host::InputAction::Screenshot && event.text == "live-pie.png";
    });
    ASSERT_NE(pie, events.end());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("live"), pie->frame + 1), 0) << program.Errors();
    Frame shown;
    Frame kept;
    ASSERT_TRUE(ReadPng((program.Data() / pie->text).string(), &shown));
    const std::string golden = (std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "live-pie.png").string();
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WritePng(golden, shown));
        GTEST_SKIP() << "stored " << golden;
    }
    ASSERT_TRUE(ReadPng(golden, &kept));
    ASSERT_EQ(shown.width, kept.width);
    ASSERT_EQ(shown.height, kept.height);
    // A channel step or two, and a few stray pixels of the head's shading, are not a change of picture.
    const FrameDifference difference = CompareFrames(shown, kept, 2);
    EXPECT_LE(difference.count, static_cast<size_t>(shown.width * shown.height / 500))
        << "first at (" << difference.firstX << ", " << difference.firstY << ")";
}

}  // namespace

// order-while-busy.input: the selected person is busy with something of its own choosing when the player
// orders "Eat" on the fridge; within three game minutes it has left that and is at the meal. The
// pictures before and after look as kept (the control panel's strip left out: it shows the clock).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/panels/cWinCPanel.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

// Pixels allowed to differ from the picture by more than a small step of shade (the people's shading).
constexpr size_t kToleratedPixels = 400;

void ExpectLooksAsKept(const ProgramFolder& program, const std::string& name) {
    SCOPED_TRACE(name);
    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / name).string(), &shown));
    const std::string golden = std::string(TOVIS_INPUT_SCRIPTS) + "golden/" + name;
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WritePng(golden, shown));
        return;
    }
    Frame expected;
    ASSERT_TRUE(ReadPng(golden, &expected)) << golden;
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    CopyRows(expected, &shown, shown.height - cWinCPanel::kHeight);
    const FrameDifference difference = CompareFrames(shown, expected, 2);
    EXPECT_LE(difference.count, kToleratedPixels)
        << "first at (" << difference.firstX << ", " << difference.firstY << ")";
}

TEST(OrderWhileBusyScript, EatOrderedWhileBusyIsBegunWithinThreeGameMinutes) {
    const std::vector<host::InputEvent> events = ScriptEvents("order-while-busy");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("order-while-busy"), events.back().frame + 1), 0) << program.Errors();
    for (const host::InputEvent& event : events) {
        if (event.action == host::InputAction::Screenshot)
            ExpectLooksAsKept(program, event.text);
    }
}

}  // namespace

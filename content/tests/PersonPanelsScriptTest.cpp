// person-panels.input through the built program: Bruno's personality panel shows a level on its scales and
// his relationships panel Ada's face with his friendship under it, as the pictures kept of the strip
// (content/tests/golden/; TOVIS_UPDATE_GOLDEN=1 stores them anew); saved, left and entered again, the
// house still has Bruno selected: the people panel is as it was before the save.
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

constexpr int kStripTop = 450;
// The people panel's columns in the strip.
constexpr int kPeopleLeft = 235;
constexpr int kPeopleRight = 576;

Frame Cut(const Frame& screen, int left, int top, int right, int bottom) {
    Frame cut{right - left, bottom - top, {}};
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            cut.pixels.push_back(screen.At(x, y));
    return cut;
}

TEST(PersonPanelsScript, BrunosPanelsShowHisCharacterAndHeStaysSelectedThroughASave) {
    const std::vector<host::InputEvent> events = ScriptEvents("person-panels");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("person-panels"), events.back().frame + 1), 0) << program.Errors();
    const auto shot = [&](const std::string& name) {
        Frame frame;
        EXPECT_TRUE(ReadPng((program.Data() / ("person-panels-" + name + ".png")).string(), &frame)) << name;
        return frame;
    };
    const std::filesystem::path golden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";
    bool stored = false;
    for (const char* panel : {"personality", "relationships"}) {
        const Frame screen = shot(panel);
        ASSERT_GT(screen.height, kStripTop);
        stored = StoreOrCompareFrame(Cut(screen, 0, kStripTop, screen.width, screen.height),
                                     (golden / ("person-panels-" + std::string(panel) + "-strip.png")).string());
    }
    const Frame before = shot("relationships");
    const Frame after = shot("reloaded");
    const FrameDifference people = CompareFrames(Cut(after, kPeopleLeft, kStripTop, kPeopleRight, after.height),
                                                 Cut(before, kPeopleLeft, kStripTop, kPeopleRight, before.height));
    EXPECT_EQ(people.count, 0u) << "first at " << people.firstX << "," << people.firstY;
    if (stored)
        GTEST_SKIP() << "stored the strips in " << golden;
}

}  // namespace

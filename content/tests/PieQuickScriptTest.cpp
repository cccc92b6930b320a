// pie-quick.input through the built program: a quick right click at the scroll border (pressed and released
// at once, the release where the press was, over an item of the pie, which opened inward to stay on the
// screen) opens the view pie, or with Ctrl the people pie, and chooses nothing: the pie shows, and once
// Escape closes it the view is as it was, neither zoomed nor moved. Opened so again, a later click on an
// item chooses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

TEST(PieQuickScript, AQuickRightClickAtTheBorderOpensThePieAndChoosesNothing) {
    const std::vector<host::InputEvent> events = ScriptEvents("pie-quick");
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("pie-quick"), events.back().frame + 1), 0) << program.Errors();
    const auto read = [&](const std::string& name) {
        Frame frame;
        EXPECT_TRUE(ReadPng((program.Data() / ("pie-quick-" + name + ".png")).string(), &frame)) << name;
        return frame;
    };
    const Frame start = read("start");
    // Paused, only the selected person's turning marker moves (a few dozen pixels); a pie shown, a zoom, a
    // scroll or a turn of the view changes thousands.
    constexpr size_t kStill = 200;
    for (const char* where : {"top", "left", "people"}) {
        SCOPED_TRACE(where);
        EXPECT_GT(CompareFrames(read(where), start).count, kStill) << "no pie opened";
        EXPECT_LT(CompareFrames(read(std::string(where) + "-closed"), start).count, kStill)
            << "the release chose an item of the pie";
    }
    EXPECT_GT(CompareFrames(read("chosen"), start).count, kStill) << "the later click chose nothing";
}

}  // namespace

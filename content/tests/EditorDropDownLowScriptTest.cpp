// editor-drop-down-low.input through the built program, headless and in a real window under Xvfb: the
// tree editor dragged to the foot of the desktop, its catalogue drop-down opens over its own box; the
// release of the quick click that opened it chooses nothing (the list stays open, and Escape leaves the
// primitive chosen before), and a later click on a row chooses it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"

namespace {

constexpr const char* kScript = "editor-drop-down-low";

void ExpectOneClickPictures(const ProgramFolder& program) {
    const auto read = [&](const std::string& name) {
        Frame frame;
        EXPECT_TRUE(ReadPng((program.Data() / (std::string(kScript) + "-" + name + ".png")).string(), &frame)) << name;
        return frame;
    };
    const Frame before = read("before");
    // The open list covers thousands of pixels; the primitive's name, a few hundred.
    EXPECT_GT(CompareFrames(read("open"), before).count, 2000u) << "the quick click's release closed the list";
    EXPECT_EQ(CompareFrames(read("escape"), before).count, 0u) << "the quick click's release chose a row";
    EXPECT_GT(CompareFrames(read("chosen"), before).count, 50u) << "the later click chose nothing";
}

TEST(EditorDropDownLowScript, AQuickClickOpensADropDownOverItsBoxAndChoosesNothing) {
    PlayWholeScriptAndCheck(kScript, false, ExpectOneClickPictures);
}

TEST(EditorDropDownLowScript, AQuickClickOpensADropDownOverItsBoxAndChoosesNothingInARealWindow) {
    PlayWholeScriptAndCheck(kScript, true, ExpectOneClickPictures);
}

}  // namespace

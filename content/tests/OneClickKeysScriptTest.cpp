// one-click-keys.input through the built program, headless and in a real window under Xvfb: a quick
// click on the lawn leaves the "go here" pie open for a later click, and a key the pie does not answer
// closes it and acts: '+' zooms the view in (and '-', with no pie open, zooms it back out to the view as
// it began), Shift+Right turns the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"

namespace {

constexpr const char* kScript = "one-click-keys";

void ExpectKeysPassedThePie(const ProgramFolder& program) {
    const auto read = [&](const std::string& name) {
        Frame frame;
        EXPECT_TRUE(ReadPng((program.Data() / (std::string(kScript) + "-" + name + ".png")).string(), &frame)) << name;
        return frame;
    };
    const Frame start = read("start");
    // Paused, only the selected person's turning marker moves (a few dozen pixels); a pie shown, a zoom or
    // a turn of the view changes thousands.
    constexpr size_t kStill = 200;
    EXPECT_GT(CompareFrames(read("pie"), start).count, kStill) << "no pie opened";
    EXPECT_GT(CompareFrames(read("pie-again"), start).count, kStill) << "no pie opened again";
    const Frame zoomed = read("zoomed");
    EXPECT_GT(CompareFrames(zoomed, start).count, kStill) << "'+' did not zoom";
    EXPECT_GT(CompareFrames(zoomed, read("pie")).count, kStill) << "'+' left the pie open";
    // Had the pie swallowed '+' and '-', it would still show here.
    EXPECT_LT(CompareFrames(read("back"), start).count, kStill) << "'+' and '-' did not both reach the view";
    const Frame turned = read("turned");
    EXPECT_GT(CompareFrames(turned, start).count, kStill) << "Shift+Right did not turn the view";
    EXPECT_GT(CompareFrames(turned, read("pie-again")).count, kStill) << "Shift+Right left the pie open";
}

TEST(OneClickKeysScript, AKeyClosesThePieLeftOpenByAQuickClickAndActs) {
    PlayWholeScriptAndCheck(kScript, false, ExpectKeysPassedThePie);
}

TEST(OneClickKeysScript, AKeyClosesThePieLeftOpenByAQuickClickAndActsInARealWindow) {
    PlayWholeScriptAndCheck(kScript, true, ExpectKeysPassedThePie);
}

}  // namespace

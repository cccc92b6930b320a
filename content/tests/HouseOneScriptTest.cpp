// house-one.input enters house 1 from the neighbourhood: the picture of Edda's house in live mode (her
// portrait alone in the people panel) matches the kept picture of it (content/tests/golden/;
// TOVIS_UPDATE_GOLDEN=1 stores a new one), and it is not the picture of house 2 that a click there shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

TEST(HouseOneScript, TheNeighbourhoodClickEntersEddasHouse) {
    const std::vector<host::InputEvent> events = ScriptEvents("house-one");
    const auto entered = std::find_if(events.begin(), events.end(), [](const host::InputEvent& event) {
        return event.action == host::InputAction::Screenshot && event.text == "house-one.png";
    });
    ASSERT_NE(entered, events.end());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("house-one"), entered->frame + 1), 0) << program.Errors();
    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / entered->text).string(), &shown));
    const std::string golden = (std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "house-one.png").string();
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WritePng(golden, shown));
        GTEST_SKIP() << "stored " << golden;
    }
    Frame kept;
    ASSERT_TRUE(ReadPng(golden, &kept));
    ASSERT_EQ(shown.width, kept.width);
    ASSERT_EQ(shown.height, kept.height);
    const FrameDifference difference = CompareFrames(shown, kept);
    EXPECT_EQ(difference.count, 0u) << "first at (" << difference.firstX << ", " << difference.firstY << ")";

    // The same script with the pointer and the click on house 2 shows another household.
    std::string script = ReadFile(ScriptPath("house-one"));
    const std::string houseOne = "530 530";
    size_t at = 0;
    int replaced = 0;
    while ((at = script.find(houseOne, at)) != std::string::npos) {
        script.replace(at, houseOne.size(), "565 400");
        ++replaced;
    }
    ASSERT_EQ(replaced, 2);
    ProgramFolder other;
    const std::filesystem::path houseTwoScript = other.Data() / "house-two.input";
    std::ofstream(houseTwoScript) << script;
    ASSERT_EQ(other.RunScript(houseTwoScript, entered->frame + 1), 0) << other.Errors();
    Frame houseTwoShown;
    ASSERT_TRUE(ReadPng((other.Data() / entered->text).string(), &houseTwoShown));
    EXPECT_GT(CompareFrames(shown, houseTwoShown).count, 0u);
}

}  // namespace

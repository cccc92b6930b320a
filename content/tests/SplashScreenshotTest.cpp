// The splash as a player sees it while the game starts: a headless run with --screenshot writes the
// splash window's picture beside the game's, and it matches the picture checked in
// (content/tests/golden/; TOVIS_WRITE_FRAME names a folder to write a new one to). The game then goes
// on to the neighbourhood and the sample household's house as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "game/tests/FramePicture.h"

namespace {

TEST(SplashScreenshot, TheStartShowsTheFirstSplashPictureThenTheGameGoesOn) {
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --frames 3 --screenshot start.png"), 0) << program.Errors();
    EXPECT_TRUE(std::filesystem::exists(program.Data() / "start.png"));
    EXPECT_NE(program.Output().find("house: 2"), std::string::npos) << program.Output();
    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / "start-splash.png").string(), &shown));
    if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
        EXPECT_TRUE(WritePng(std::string(out) + "splash.png", shown));
    }
    Frame expected;
    const std::string path = std::string(TOVIS_INPUT_SCRIPTS) + "golden/splash.png";
    ASSERT_TRUE(ReadPng(path, &expected)) << path;
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    const FrameDifference difference = CompareFrames(shown, expected);
    EXPECT_EQ(difference.count, 0u) << "first at " << difference.firstX << "," << difference.firstY;
}

}  // namespace

// The splash as a player sees it while the game starts: a headless run with --screenshot writes the
// splash window's picture beside the game's, and it matches the picture checked in
// (content/tests/golden/; TOVIS_WRITE_FRAME names a folder to write a new one to). The game then goes
// on to the neighbourhood and the sample household's house as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"

namespace {

TEST(SplashScreenshot, TheStartShowsTheFirstSplashPictureThenTheGameGoesOn) {
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --frames 3 --screenshot start.png"), 0) << program.Errors();
    EXPECT_TRUE(std::filesystem::exists(program.Data() / "start.png"));
    EXPECT_NE(program.Output().find("house: 2"), std::string::npos) << program.Output();
    ExpectShotMatchesGolden(program.Data() / "start-splash.png", "splash.png");
}

}  // namespace

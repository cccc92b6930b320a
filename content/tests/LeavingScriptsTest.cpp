// Leaving the game by the q key (quit-save.input) or by closing the window (close-save.input) asks
// whether to quit and then whether to save; answering both with Enter writes the house and ends the
// game. Both scripts run headless through the built program, from a private copy of the data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

class LeavingScriptsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LeavingScriptsTest, AnsweringBothBoxesWithEnterSavesTheHouseAndEndsTheGame) {
    const std::vector<host::InputEvent> events = ScriptEvents(GetParam());
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    const std::string houseBefore = ReadFile(program.Data() / "House02.iff");
    ASSERT_FALSE(houseBefore.empty());
    ASSERT_EQ(program.RunScript(ScriptPath(GetParam()), events.back().frame + 1), 0) << program.Errors();
    EXPECT_NE(program.Errors().find("Quit: Are you sure you want to quit?"), std::string::npos) << program.Errors();
    EXPECT_NE(program.Errors().find("Save: Do you want to save the game?"), std::string::npos) << program.Errors();
    EXPECT_NE(ReadFile(program.Data() / "House02.iff"), houseBefore) << "the house was not saved";
}

INSTANTIATE_TEST_SUITE_P(Scripts, LeavingScriptsTest, ::testing::Values("quit-save", "close-save"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "quit-save" ? "QuitKey" : "CloseRequest";
                         });

}  // namespace

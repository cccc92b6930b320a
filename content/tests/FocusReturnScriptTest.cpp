// The game's keys work at once after a window above the game goes: neighbourhood-return.input leaves the
// house for the neighbourhood and enters house 2, editor-close-keys.input closes the editor's frame by
// its close box; neither clicks in the game afterwards. Their q key asks whether to quit, and the
// speed key 3 runs the house faster than the same script without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

// The simulation ticks of a run's summary ("plot: N objects, T ticks, ...").
int Ticks(const std::string& summary) {
    std::smatch match;
    if (!std::regex_search(summary, match, std::regex("plot: [0-9]+ objects, ([0-9]+) ticks")))
        return -1;
    return std::stoi(match[1]);
}

TEST(FocusReturnScript, AfterTheEditorsFrameClosesTheGameTakesItsKeys) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-close-keys");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("editor-close-keys"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_NE(program.Errors().find("Quit: Are you sure you want to quit?"), std::string::npos) << program.Errors();
}

TEST(FocusReturnScript, AfterTheNeighbourhoodTheHouseTakesItsKeys) {
    const std::vector<host::InputEvent> events = ScriptEvents("neighbourhood-return");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("neighbourhood-return"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_NE(program.Errors().find("Quit: Are you sure you want to quit?"), std::string::npos) << program.Errors();

    // The same run without the speed key.
    std::string script = ReadFile(ScriptPath("neighbourhood-return"));
    const size_t speed = script.find("\n120 key 3\n");
    ASSERT_NE(speed, std::string::npos);
    script.erase(speed, std::string("\n120 key 3").size());
    ProgramFolder slower;
    const std::filesystem::path slowerScript = slower.Data() / "slower.input";
    std::ofstream(slowerScript) << script;
    ASSERT_EQ(slower.RunScript(slowerScript, events.back().frame + 1), 0) << slower.Errors();
    ASSERT_GT(Ticks(slower.Output()), 0) << slower.Output();
    EXPECT_GT(Ticks(program.Output()), Ticks(slower.Output())) << program.Output();
}

}  // namespace

// A display that goes away ends the program: the built program runs on a virtual X server of its own
// (content/tests/xvfb-lost.sh), in house 2, with the game's window or the editor's in front; the server is
// ended under it. The program ends by itself at once with exit code 1 and one line on standard error
// naming the display, neither spinning nor waiting for a second signal, and no house or neighbourhood file
// changed. Skipped, saying why, where Xvfb is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "content/tests/WindowTools.h"

namespace {

constexpr const char* kReadyShot = "lost-ready.png";
// Generous for a sanitizer build on a busy machine; a program that spins never ends at all.
constexpr int kEndLimitMs = 10000;

struct LostCase {
    const char* name;
    const char* script;  // played until the display goes away; ends with the screenshot kReadyShot
};

// The game's files in the data folder (the houses and the neighbourhood), by name.
std::map<std::string, std::string> GameFiles(const std::filesystem::path& data) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (entry.is_regular_file() && extension == ".iff")
            files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
}

class LostDisplayXvfb : public ::testing::TestWithParam<LostCase> {};

TEST_P(LostDisplayXvfb, TheProgramEndsAtOnceSayingSoAndSavesNothing) {
    if (const std::string missing = MissingWindowTools({"Xvfb"}); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    const std::map<std::string, std::string> before = GameFiles(program.Data());
    ASSERT_GE(before.size(), 2u);
    const std::filesystem::path script = program.Data() / "lost.input";
    std::ofstream(script) << GetParam().script << kReadyShot << "\n";
    // The script starts its own X server, to take it away.
    const int code = program.RunShellScript("xvfb-lost.sh", "'" + script.string() + "' " + kReadyShot, "");
    const std::string said = program.Errors();
    ASSERT_EQ(code, 0) << said;

    std::smatch ended;
    const std::string result = program.Output();
    ASSERT_TRUE(std::regex_search(result, ended, std::regex("exit (\\d+) after (\\d+) ms"))) << result << said;
    EXPECT_EQ(std::stoi(ended[1]), 1) << said;
    EXPECT_LT(std::stoi(ended[2]), kEndLimitMs) << said;
    std::cout << "ended " << ended[2] << " ms after the X server\n";
    // One line, naming the display; not Xlib's own.
    std::istringstream lines(said);
    int told = 0;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, std::regex("^tovis: the display :\\d+ went away")))
            ++told;
    }
    EXPECT_EQ(told, 1) << said;
    EXPECT_EQ(said.find("X connection to"), std::string::npos) << said;
    EXPECT_TRUE(GameFiles(program.Data()) == before) << "a house or neighbourhood file changed";
}

INSTANTIATE_TEST_SUITE_P(Windows, LostDisplayXvfb,
                         ::testing::Values(
                             // House 2 entered from the neighbourhood, its household living a while.
                             LostCase{"GamesWindow", "0 move 565 400\n4 click 565 400\n120 screenshot "},
                             // The editor opened over it by 'e', its own window in front.
                             LostCase{"EditorsWindow",
                                      "0 move 565 400\n4 click 565 400\n30 key e\n40 window editor\n90 screenshot "}),
                         [](const ::testing::TestParamInfo<LostCase>& info) { return std::string(info.param.name); });

}  // namespace

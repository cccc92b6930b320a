// The headless run's summary names each person of the plot and tells, per person, the share of the run
// each scored motive spent low, the tile it stands on and what it does: two different people, whose
// motive lines differ.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(RunReport, NamesEachPersonAndGivesTheShareOfTheRunEachScoredMotiveSpentLow) {
    TempFolder temp;
    const std::string output = temp.File("stdout.txt");
    const std::string command = std::string("cd '") + TOVIS_DATA_FOLDER + "' && timeout 300 '" + TOVIS_PROGRAM +
                                "' --headless --frames 600 >'" + output + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = ReadText(output);
    // person ID "NAME": N meals, N sleeps, N walks; motives (sixteen values); low (nine whole percentages);
    // at tile X,Y, what it does (an interaction on an object, or idle)
    const std::regex line(
        "person [0-9]+ \"([A-Za-z]+)\": [0-9]+ meals, [0-9]+ sleeps, [0-9]+ walks; motives((?: -?[0-9]+){16}); "
        "low((?: [0-9]+){9}); at tile ([0-9]+),([0-9]+), (idle|[^\n]+ on [^\n]+)\n");
    std::vector<std::string> names;
    std::vector<std::string> motives;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1]);
        motives.push_back((*it)[2]);
        // A tile of the lot.
        EXPECT_LT(std::stoi((*it)[4]), 64);
        EXPECT_LT(std::stoi((*it)[5]), 64);
        std::istringstream lows((*it)[3]);
        for (int percent = 0; lows >> percent;) {
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Bruno"})) << text;
    ASSERT_EQ(motives.size(), 2u);
    EXPECT_NE(motives[0], motives[1]);
}

}  // namespace

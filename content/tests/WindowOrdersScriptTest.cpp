// Orders carried through at whatever pace the frames come: lounge-window.input, front-door-window.input and
// doorway-window.input pause the game as soon as the house is up, give their orders while it stands still
// and then wait (`wait`) for the people to get where they were sent, pausing there. Played headless and
// in a real window on a virtual X display (xvfb-run; skipped, saying why, where it is missing), whose
// clock runs the household at its own pace, the end report gives each person on the tile the order
// named, doing what it asked: Ada lounging in the armchair; Ada out on the lawn by the bench through the
// front door; and after Ada and Bruno met face to face in the front doorway from its two sides, Ada out on
// the lawn and Bruno back in the kitchen, with every wait of the script held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"

namespace {

struct WindowOrder {
    const char* script;
    // What the end report says of the person the last order went to.
    const char* endLine;
};

constexpr WindowOrder kOrders[] = {
    {"lounge-window", R"("Ada": [^\n]*; at tile 11,15, Lounge on Armchair)"},
    // chair-turns.input waits the same way, for Ada eating on the dining table's north chair.
    {"chair-turns", R"("Ada": [^\n]*; at tile 17,14, Eat on Dining Table)"},
    {"front-door-window", R"("Ada": [^\n]*; at tile 22,15, go here on Floor Spot)"},
    {"doorway-window", R"("Bruno": [^\n]*; at tile 17,16, go here on Floor Spot)"},
};

// The game times the script's waits for "game time" found, in minutes since midnight, in order.
std::vector<int> WaitedGameMinutes(const std::string& errors) {
    std::vector<int> minutes;
    const std::regex time(R"re(waited [0-9]+ frames for "game time [^"]* ([0-9]+):([0-9]+) (AM|PM)")re");
    for (auto it = std::sregex_iterator(errors.begin(), errors.end(), time); it != std::sregex_iterator(); ++it) {
        const int hour = std::stoi((*it)[1].str()) % 12 + ((*it)[3].str() == "PM" ? 12 : 0);
        minutes.push_back(hour * 60 + std::stoi((*it)[2].str()));
    }
    return minutes;
}

void CheckCarriedOut(const WindowOrder& order, bool realWindow) {
    SCOPED_TRACE(order.script);
    PlayWholeScriptAndCheck(order.script, realWindow, [&](const ProgramFolder& program) {
        EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
        EXPECT_TRUE(std::regex_search(program.Output(), std::regex(order.endLine))) << program.Output();
        if (std::string(order.script) == "doorway-window") {
            // Each step was reached, in order: both three tiles from the front door, the two face to face
            // in it (Ada on its inner tile, then Bruno on its outer one), Ada on the lawn, Bruno inside;
            // their game times are on standard error.
            const std::vector<int> minutes = WaitedGameMinutes(program.Errors());
            ASSERT_EQ(minutes.size(), 4u) << program.Errors();
            EXPECT_TRUE(std::is_sorted(minutes.begin(), minutes.end())) << program.Errors();
            const std::regex meeting(R"re(for "person 16 "Ada": [^\n]*; at tile 19,16, go here[^\n]*\n)re"
                                     R"re([^\n]*for "person 17 "Bruno": [^\n]*; at tile 20,16, go here)re");
            EXPECT_TRUE(std::regex_search(program.Errors(), meeting)) << program.Errors();
            const std::regex adaOut(R"re(for "person 16 "Ada": [^\n]*; at tile 22,16, go here)re");
            EXPECT_TRUE(std::regex_search(program.Errors(), adaOut)) << program.Errors();
        }
        for (const host::InputEvent& event : ScriptEvents(order.script)) {
            if (event.action == host::InputAction::Screenshot) {
                EXPECT_TRUE(std::filesystem::exists(program.Data() / event.text)) << event.text;
            }
        }
    });
}

TEST(WindowOrdersScript, CarriedOutHeadless) {
    for (const WindowOrder& order : kOrders)
        CheckCarriedOut(order, false);
}

TEST(WindowOrdersScript, CarriedOutInARealWindow) {
    for (const WindowOrder& order : kOrders)
        CheckCarriedOut(order, true);
}

}  // namespace

// Orders carried through at whatever pace the frames come: lounge-window.input, front-door-window.input and
// doorway-window.input pause the game as soon as the house is up, give their orders while it stands still
// and then wait (`wait`) for the people to get where they were sent, pausing there. Played headless and
// in a real window on a virtual X display (xvfb-run; skipped, saying why, where it is missing), whose
// clock runs the household at its own pace, the end report gives each person on the tile the order
// named, doing what it asked: Ada lounging in the armchair; Ada out on the lawn by the bench through the
// front door; and after Ada and Bruno met at the front door from its two sides, Bruno back in the
// kitchen, with every wait of the script held.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "content/tests/ScriptedProgram.h"

namespace {

struct WindowOrder {
    const char* script;
    // What the end report says of the person the last order went to.
    const char* endLine;
};

constexpr WindowOrder kOrders[] = {
    {"lounge-window", R"("Ada": [^\n]*; at tile 11,15, Lounge on Armchair)"},
    {"front-door-window", R"("Ada": [^\n]*; at tile 22,15, go here on Floor Spot)"},
    {"doorway-window", R"("Bruno": [^\n]*; at tile 16,12, go here on Floor Spot)"},
};

void CheckCarriedOut(const WindowOrder& order, bool realWindow) {
    SCOPED_TRACE(order.script);
    PlayWholeScriptAndCheck(order.script, realWindow, [&](const ProgramFolder& program) {
        EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
        EXPECT_TRUE(std::regex_search(program.Output(), std::regex(order.endLine))) << program.Output();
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

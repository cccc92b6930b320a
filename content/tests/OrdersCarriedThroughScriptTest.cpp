// Orders given by a player's clicks are carried through to their place: each script below runs headless
// through the built program and its end report gives the person on the tile the order took it to, doing
// what it was ordered (a "go here" on the lawn through the front door, "Lounge" on the armchair, a chat
// ordered through the people pie, which the other answers).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

struct CarriedThrough {
    const char* script;
    const char* person;
    const char* tile;
    const char* doing;
};

class OrdersCarriedThrough : public ::testing::TestWithParam<CarriedThrough> {};

TEST_P(OrdersCarriedThrough, ThePersonEndsOnTheOrdersTile) {
    const CarriedThrough c = GetParam();
    const std::vector<host::InputEvent> events = ScriptEvents(c.script);
    ASSERT_FALSE(events.empty());
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath(c.script), events.back().frame + 1), 0) << program.Errors();
    // person N "NAME": ...; at tile X,Y, WHAT
    const std::regex line("person [0-9]+ \"" + std::string(c.person) + "\": [^\n]*; at tile ([0-9]+,[0-9]+), ([^\n]*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(program.Output(), found, line)) << program.Output();
    EXPECT_EQ(found[1].str(), c.tile) << program.Output();
    EXPECT_EQ(found[2].str(), c.doing) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Scripts, OrdersCarriedThrough,
                         ::testing::Values(CarriedThrough{"front-door", "Ada", "22,15", "go here on Floor Spot"},
                                           CarriedThrough{"lounge", "Ada", "11,15", "Lounge on Armchair"},
                                           CarriedThrough{"balloons", "Bruno", "15,12", "Chat on Ada"},
                                           CarriedThrough{"balloons", "Ada", "17,13", "Answer on Bruno"}),
                         [](const ::testing::TestParamInfo<CarriedThrough>& info) {
                             std::string name = std::string(info.param.script) + "_" + info.param.person;
                             for (char& ch : name) {
                                 if (ch == '-')
                                     ch = '_';
                             }
                             return name;
                         });

}  // namespace

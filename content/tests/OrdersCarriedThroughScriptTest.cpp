// Orders given by a player's clicks are carried through to their place: each script below runs headless
// through the built program and its end report gives the person on the tile the order took it to, doing
// what it was ordered (a "go here" on the lawn through the front door, "Lounge" on the armchair, "Sit" on the garden
// bench out through the front door, a chat ordered through the people pie, which the other answers, a chat ordered by a
// click on the other seated in the armchair, who stays seated, two sent through the front door from either side at
// once).
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

struct CarriedThrough {
    const char* script;
    // The frames the script runs, 0 for all of it (with what its waits hold it up): a person who arrives and goes on
    // is looked at on arrival.
    uint64_t frames;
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
    const uint64_t frames = c.frames != 0 ? c.frames : ScriptFrames(events);
    ASSERT_EQ(program.RunScript(ScriptPath(c.script), frames), 0) << program.Errors();
    // Every line was played: each wait for someone's arrival was met.
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    // person N "NAME": ...; at tile X,Y, WHAT
    const std::regex line("person [0-9]+ \"" + std::string(c.person) + "\": [^\n]*; at tile ([0-9]+,[0-9]+), ([^\n]*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(program.Output(), found, line)) << program.Output();
    EXPECT_EQ(found[1].str(), c.tile) << program.Output();
    EXPECT_EQ(found[2].str(), c.doing) << program.Output();
}

INSTANTIATE_TEST_SUITE_P(Scripts, OrdersCarriedThrough,
                         ::testing::Values(CarriedThrough{"front-door", 0, "Ada", "22,15", "go here on Floor Spot"},
                                           CarriedThrough{"lounge", 0, "Ada", "11,15", "Lounge on Armchair"},
                                           CarriedThrough{"bench", 0, "Ada", "24,14", "Sit on Bench left"},
                                           CarriedThrough{"balloons", 0, "Bruno", "16,14", "Chat on Ada"},
                                           // Ada stops where the chat reaches her and answers there.
                                           CarriedThrough{"balloons", 0, "Ada", "16,13", "Answer on Bruno"},
                                           // Bruno talks to Ada from beside the armchair, where she lounges on.
                                           CarriedThrough{"seated-chat", 0, "Bruno", "12,14", "Chat on Ada"},
                                           CarriedThrough{"seated-chat", 0, "Ada", "11,15", "Lounge on Armchair"},
                                           // Both through the front door from either side: the script waits for Ada on
                                           // the lawn, then for Bruno in the kitchen, and pauses there.
                                           CarriedThrough{"doorway-meeting", 0, "Bruno", "15,13",
                                                          "go here on Floor Spot"}),
                         [](const ::testing::TestParamInfo<CarriedThrough>& info) {
                             std::string name = std::string(info.param.script) + "_" + info.param.person;
                             for (char& ch : name) {
                                 if (ch == '-')
                                     ch = '_';
                             }
                             return name;
                         });

}  // namespace

// orders-in-a-row.input: Ada is ordered to eat at the fridge eight times in a row, whatever she is doing
// at each click. Played headless, each order is carried out: the end report counts a meal for each (the
// last may still be under way at the end).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

constexpr int kOrders = 8;
const char* const kScript = "orders-in-a-row";

// Ada's meals as the end report counts them; -1 when it names no such line.
int AdaMeals(const std::string& report) {
    std::smatch match;
    if (!std::regex_search(report, match, std::regex("\"Ada\": ([0-9]+) meals")))
        return -1;
    return std::stoi(match[1].str());
}

uint64_t Frames() {
    const std::vector<host::InputEvent> events = ScriptEvents(kScript);
    return events.empty() ? 0 : events.back().frame + 1;
}

TEST(OrdersInARowScript, EveryOrderIsAMealHeadless) {
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath(kScript), Frames()), 0) << program.Errors();
    EXPECT_GE(AdaMeals(program.Output()), kOrders - 1) << program.Output();
}

}  // namespace

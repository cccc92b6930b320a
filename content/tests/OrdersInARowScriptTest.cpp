// orders-in-a-row.input: Ada is ordered to eat at the fridge eight times in a row, whatever she is doing
// at each click. Played headless, each order is carried out: the end report counts a meal for each (the
// last may still be under way at the end). Played in a real window on a virtual X display (xvfb-run),
// with the real clock's uneven frames, every click still finds the fridge and its "Eat", and every order
// is a meal as headless. Skipped, saying why, where xvfb-run is missing.
#include <gtest/gtest.h>

#include <cstdlib>

#include <regex>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "content/tests/WindowTools.h"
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

TEST(OrdersInARowScript, OrdersAreMealsInARealWindow) {
    if (const std::string missing = MissingWindowTools({"xvfb-run"}); !missing.empty())
        GTEST_SKIP() << missing;
    ProgramFolder program;
    ASSERT_EQ(program.RunScriptInXvfb(ScriptPath(kScript), Frames(), 900), 0) << program.Errors();
    // The real clock runs the household at its own pace, and the control panel sets the live tool anew
    // now and then, also while a pie is open: no order is lost to either. As headless, the last meal
    // may still be under way when the run ends.
    EXPECT_GE(AdaMeals(program.Output()), kOrders - 1) << program.Output();
}

}  // namespace

// orders-in-a-row.input: Ada is ordered to eat at the fridge eight times in a row, whatever she is doing
// at each click. Played headless, each order is carried out: the end report counts a meal for each (the
// last may still be under way at the end). Played in a real window on a virtual X display (xvfb-run),
// with the real clock's uneven frames, every click still finds the fridge and its "Eat", and every order
// is a meal as headless. Skipped, saying why, where xvfb-run is missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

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

TEST(OrdersInARowScript, OrdersAreMealsInARealWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "xvfb-run is not installed (scripts/install-deps.sh installs it): the run in a window is left out";
    ProgramFolder program;
    const std::filesystem::path output = program.Data().parent_path() / "xvfb-output.txt";
    const std::filesystem::path errors = program.Data().parent_path() / "xvfb-errors.txt";
    const std::string command =
        "cd '" + program.Data().string() + "' && timeout 900 xvfb-run -a -s '-screen 0 1920x1080x24' '" +
        (std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "xvfb-input.sh").string() + "' '" +
        (program.Data().parent_path() / "tovis").string() + "' " + std::to_string(Frames()) + " end.png '" +
        ScriptPath(kScript).string() + "' >'" + output.string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(errors);
    // The real clock runs the household at its own pace, and the control panel sets the live tool anew
    // now and then, also while a pie is open: no order is lost to either. As headless, the last meal
    // may still be under way when the run ends.
    EXPECT_GE(AdaMeals(ReadFile(output)), kOrders - 1) << ReadFile(output);
}

}  // namespace

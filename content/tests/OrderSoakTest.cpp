// The order soak (tools/ordersoak) played briefly at each speed, with other seeds: it plays the sample
// house from the data folder with random orders of the player, frames of uneven length, and prints its
// one line: every order given is judged once (carried out, said impossible or neither), and the exit code
// says whether any was neither; the details add a table by interaction that adds up to the line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "content/tests/ScriptedProgram.h"
#include "tools/ordersoak/UseReach.h"

namespace {

const std::filesystem::path kSoak = std::filesystem::path(TOVIS_PROGRAM).parent_path() / "tools/ordersoak/ordersoak";

struct Soaked {
    int exitCode = -1;
    std::string output;
};

Soaked Soak(const std::string& arguments) {
    TempFolder folder;
    const std::filesystem::path output = folder.Path() / "stdout.txt";
    const std::filesystem::path errors = folder.Path() / "stderr.txt";
    const std::string command = "cd '" + std::string(TOVIS_CONTENT_DIR) + "' && timeout 300 '" + kSoak.string() + "' " +
                                arguments + " >'" + output.string() + "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    Soaked soaked;
    soaked.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    soaked.output = ReadFile(output) + ReadFile(errors);
    return soaked;
}

TEST(OrderSoak, EveryOrderIsJudgedAtEachSpeed) {
    const struct {
        int speed;
        int seed;
    } runs[] = {{1, 7}, {2, 4}, {3, 3}, {4, 2}};  // seeds whose half day gives some "go here"
    const std::regex line(
        "speed ([1-4]): orders ([0-9]+), carried out ([0-9]+), said cannot ([0-9]+), neither ([0-9]+), longest to "
        "carry out ([0-9]+) min, longest idle ([0-9]+) min\n");
    const std::regex row(
        "\n([A-Za-z][A-Za-z ]*): given ([0-9]+), carried out ([0-9]+), said cannot ([0-9]+), "
        "neither ([0-9]+)(?=\n)");
    for (const auto& run : runs) {
        SCOPED_TRACE("speed " + std::to_string(run.speed));
        // Half a game day from one in the morning: the household sleeps the night through until six, so
        // the orders come in the morning.
        const Soaked soaked = Soak("--days 0.5 --speed " + std::to_string(run.speed) + " --seed " +
                                   std::to_string(run.seed) + " --details");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(soaked.output, match, line)) << soaked.output;
        EXPECT_EQ(std::stoi(match[1].str()), run.speed);
        const int orders = std::stoi(match[2].str());
        EXPECT_GE(orders, 20) << "an order every few game minutes for the six hours awake";
        EXPECT_EQ(std::stoi(match[3].str()) + std::stoi(match[4].str()) + std::stoi(match[5].str()), orders);
        EXPECT_EQ(soaked.exitCode, std::stoi(match[5].str()) > 0 ? 1 : 0) << soaked.output;
        // Every order carried out or rightly said impossible, within ten minutes, but for a few that the
        // details name (the bed, a chat whose partner walks off: the README lists them), and nobody idle in
        // need for more than half an hour.
        EXPECT_LE(std::stoi(match[5].str()), 2) << soaked.output;
        EXPECT_LE(std::stoi(match[6].str()), 10) << soaked.output;
        EXPECT_LE(std::stoi(match[7].str()), 30) << soaked.output;
        // The table by interaction adds up to the line, row by row, and names "go here" and the meal.
        int given = 0;
        int carriedOut = 0;
        std::string names;
        for (auto it = std::sregex_iterator(soaked.output.begin(), soaked.output.end(), row);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& each = *it;
            EXPECT_EQ(std::stoi(each[3].str()) + std::stoi(each[4].str()) + std::stoi(each[5].str()),
                      std::stoi(each[2].str()))
                << each[0];
            given += std::stoi(each[2].str());
            carriedOut += std::stoi(each[3].str());
            names += each[1].str() + ";";
        }
        EXPECT_EQ(given, orders) << soaked.output;
        EXPECT_EQ(carriedOut, std::stoi(match[3].str())) << soaked.output;
        EXPECT_NE(names.find("go here;"), std::string::npos) << names;
        EXPECT_NE(names.find("Eat;"), std::string::npos) << names;
    }
}

// Orders go across the front door too: "go here" from the house onto the lawn and back, and Sit on the
// garden bench, each walked within the ten minutes (Edda alone, so nobody meets her in a doorway).
TEST(OrderSoak, OrdersGoAcrossTheFrontDoorAndAreCarriedOut) {
    // A seed whose day sends Edda across the front door several times, in a checked build as in a fast one.
    const Soaked soaked = Soak("--days 1 --speed 2 --seed 1 --house House01.iff --details");
    const std::regex across(
        "orders across the front door ([0-9]+), carried out ([0-9]+), said cannot ([0-9]+), neither ([0-9]+)\n");
    const std::regex bench("\nSit: given ([0-9]+), carried out ([0-9]+),");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(soaked.output, match, across)) << soaked.output;
    EXPECT_GE(std::stoi(match[1].str()), 3) << soaked.output;
    EXPECT_EQ(std::stoi(match[2].str()), std::stoi(match[1].str())) << soaked.output;
    ASSERT_TRUE(std::regex_search(soaked.output, match, bench)) << soaked.output;
    EXPECT_GE(std::stoi(match[1].str()), 1) << soaked.output;
    EXPECT_EQ(std::stoi(match[2].str()), std::stoi(match[1].str())) << soaked.output;
    EXPECT_EQ(soaked.exitCode, 0) << soaked.output;
}

// A person counts as at an object only where the walk to use it leaves them: beside it, or as far off as
// its routing slots reach (a television's viewer two tiles off), not across the room.
TEST(OrderSoak, CountsAPersonAtTheObjectOnlyWithinItsUseReach) {
    RoutingSlot beforeTheScreen;  // the television's: in front, one or two tiles off
    beforeTheScreen.flags = 0x11;
    beforeTheScreen.maxProximity = 2;
    RoutingSlot onTheTile;  // no side: the object's own tile
    onTheTile.flags = 0;
    onTheTile.maxProximity = 9;
    const std::vector<RoutingSlot> none;
    const std::vector<RoutingSlot> screen = {beforeTheScreen};
    const std::vector<RoutingSlot> spot = {onTheTile};
    const WorldPoint object = TileCenterToWorld(CTilePt(20, 20));
    const struct {
        const char* what;
        int x;
        int y;
        const std::vector<RoutingSlot>* slots;
        bool at;
    } cases[] = {
        {"beside", 21, 20, &none, true},
        {"diagonally beside", 21, 21, &none, true},
        {"two tiles off a plain object", 22, 20, &none, false},
        {"across the room from a plain object", 30, 20, &none, false},
        {"two tiles before the screen", 20, 22, &screen, true},
        {"four tiles before the screen", 20, 24, &screen, false},
        {"across the room from the screen", 40, 20, &screen, false},
        {"beside an object used on its tile", 21, 20, &spot, true},
        {"three tiles off an object used on its tile", 23, 20, &spot, false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(WithinUseReach(TileCenterToWorld(CTilePt(each.x, each.y)), object, *each.slots), each.at)
            << each.what;
    }
    // A part of a larger object reaches as far as the whole.
    EXPECT_TRUE(WithinUseReach(TileCenterToWorld(CTilePt(20, 22)), object, none, screen));
}

TEST(OrderSoak, RefusesABadOptionAndHelpsWhenAsked) {
    const struct {
        const char* arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", 0, "usage: ordersoak"},
        {"--days 1 --help", 0, "usage: ordersoak"},
        {"--speed 5", 2, "--speed \"5\" is not a number in its range"},
        {"--days x", 2, "--days \"x\" is not a number in its range"},
        {"--seed", 2, "--seed needs a value"},
        {"--colour red", 2, "unknown option \"--colour\""},
        // A word that is no option is not taken for one that wants a value.
        {"3", 2, "unknown option \"3\""},
        {"--days=1", 2, "unknown option \"--days=1\""},
        {"''", 2, "unknown option \"\""},
        // Control bytes of a word reach the terminal escaped, as the game's messages show them.
        {"\"$(printf 'a\\033[2Jb\\233c\\377')\"", 2, "unknown option \"a\\x1b[2Jb\\x9bc\\xff\""},
        {"--house \"$(printf 'x\\033y')\" --days 0.01", 1, "x\\x1by"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Soaked soaked = Soak(c.arguments);
        EXPECT_EQ(soaked.exitCode, c.exitCode) << soaked.output;
        EXPECT_NE(soaked.output.find(c.says), std::string::npos) << soaked.output;
        EXPECT_EQ(soaked.output.find_first_of("\x1b\x9b\xff"), std::string::npos) << soaked.output;
        if (c.exitCode != 1) {
            EXPECT_NE(soaked.output.find("usage: ordersoak"), std::string::npos) << soaked.output;
        }
    }
}

TEST(OrderSoak, AHouseThatCannotBeReadIsNamed) {
    const Soaked soaked = Soak("--days 0.01 --house NoSuchHouse.iff");
    EXPECT_EQ(soaked.exitCode, 1);
    EXPECT_NE(soaked.output.find("NoSuchHouse.iff"), std::string::npos) << soaked.output;
    // An object's file is no house, whatever the soak opens of its own.
    const Soaked object = Soak("--days 0.01 --house Objects/Clock.iff");
    EXPECT_EQ(object.exitCode, 1);
    EXPECT_NE(object.output.find("Objects/Clock.iff: no house file"), std::string::npos) << object.output;
}

// A house file's name is printed as it is on disk, as every message of the game's shows one: its bytes that
// are not UTF-8 and its control characters as "\xNN".
TEST(OrderSoak, AHouseFileIsNamedAsItIsOnDisk) {
    const struct {
        std::string onDisk;
        std::string shown;
    } names[] = {
        {"caf\xE9\x9B\xFF.iff", "caf\\xe9\\x9b\\xff.iff"},
        {"csi\xC2\x9B.iff", "csi\\xc2\\x9b.iff"},
        {"esc\x1B[2J.iff", "esc\\x1b[2J.iff"},
    };
    TempFolder folder;
    for (const auto& name : names) {
        SCOPED_TRACE(name.shown);
        // An object's file: it opens, and holds no house.
        std::filesystem::copy_file(std::filesystem::path(TOVIS_CONTENT_DIR) / "Objects" / "Clock.iff",
                                   folder.Path() / name.onDisk);
        // The name's bytes in octal, for the shell's printf.
        std::string octal;
        for (const char c : name.onDisk) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "\\%03o", static_cast<unsigned char>(c));
            octal += digits;
        }
        const Soaked soaked = Soak("--days 0.01 --house \"$(printf '" + folder.Path().string() + "/" + octal + "')\"");
        EXPECT_EQ(soaked.exitCode, 1);
        EXPECT_NE(soaked.output.find("ordersoak: " + folder.Path().string() + "/" + name.shown + ": no house file"),
                  std::string::npos)
            << soaked.output;
        EXPECT_EQ(soaked.output.find_first_of("\x1b\x9b\xff"), std::string::npos) << soaked.output;
    }
}

}  // namespace

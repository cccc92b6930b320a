/*
 * Passes argument lists to host::TakeHostOptions and compares the three things it returns: the
 * host's options, the arguments left for the game and an error text that is empty on success. The
 * first argument is the program's name and is never handed on. In these cases a word that begins
 * with two dashes belongs to the host and is an error when unknown, while the others go to the
 * game in their order. An error does not discard what was understood, so the options and game
 * arguments are compared in failing cases too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"

namespace {

// One command line with all it must give; error says only whether there is a message, not which.
struct Case {
    std::vector<const char*> argv;
    bool headless;
    // -1 stands for no limit given, and a refused value leaves it so; 0 is a limit of its own.
    int64_t frames;
    bool log;
    bool help;
    std::vector<std::string> game;
    bool error;
};

TEST(HostOptionsTest, TakesItsOwnOptionsAndLeavesTheRestInOrder) {
    // A frame count must be a whole, non-negative number that fits 64 bits: -3, 12x, an empty word
    // and twenty nines are all refused. Names are matched by exact case and take no value after
    // '='. The unknown option in one case does not keep the --headless after it from counting.
    // Literals are split before "ais" because a hex escape takes every hex digit that follows, and
    // 'a' is one.
    const Case cases[] = {
        {{"tovis"}, false, -1, false, false, {}, false},
        {{"tovis", "--headless", "--frames", "120"}, true, 120, false, false, {}, false},
        {{"tovis", "-w", "--log", "house01", "--help"}, false, -1, true, true, {"-w", "house01"}, false},
        {{"tovis", "a", "--frames", "0", "b"}, false, 0, false, false, {"a", "b"}, false},
        {{"tovis", "--frames", "-3"}, false, -1, false, false, {}, true},
        {{"tovis", "--frames", "12x"}, false, -1, false, false, {}, true},
        {{"tovis", "--frames", ""}, false, -1, false, false, {}, true},
        {{"tovis", "--frames", "99999999999999999999"}, false, -1, false, false, {}, true},
        {{"tovis", "--frames"}, false, -1, false, false, {}, true},
        {{"tovis", "--HEADLESS"}, false, -1, false, false, {}, true},
        {{"tovis", "--frames=3"}, false, -1, false, false, {}, true},
        {{"tovis", "--bogus", "--headless"}, true, -1, false, false, {}, true},
        {{"tovis", "--"}, false, -1, false, false, {}, true},
        // The game's own options: one letter after '-' or '/', its value glued on, or "/name:value".
        {{"tovis", "-r1024x768", "/lfrench", "-x"}, false, -1, false, false, {"-r1024x768", "/lfrench", "-x"}, false},
        {{"tovis", "/radio:off", "-"}, false, -1, false, false, {"/radio:off", "-"}, false},
        // The command line is UTF-8; the game reads it in its code page (a byte not UTF-8 kept as it is).
        {{"tovis",
          "-lFran\xC3\xA7"
          "ais",
          "d\xE4t\xE4"},
         false,
         -1,
         false,
         false,
         {"-lFran\xE7"
          "ais",
          "d\xE4t\xE4"},
         false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.argv) {
            line += std::string(a) + " ";
        }
        SCOPED_TRACE(line);
        // The vector has no null pointer after its last entry, as main's argv would, so an option
        // that lacks its value must be noticed from the count.
        const auto parsed = host::TakeHostOptions(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(parsed.options.headless, c.headless);
        EXPECT_EQ(parsed.options.frameLimit, c.frames);
        EXPECT_EQ(parsed.options.log, c.log);
        EXPECT_EQ(parsed.options.help, c.help);
        EXPECT_EQ(parsed.gameArguments, c.game);
        EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
    }
}

TEST(HostOptionsTest, ScreenshotTakesTheNextArgumentAsItsFile) {
    struct ScreenshotCase {
        std::vector<const char*> argv;
        std::string path;
        std::vector<std::string> game;
        bool error;
    };
    // The next argument is the file name whatever it looks like: in the second case "--log"
    // becomes the path. A missing or empty name is an error and leaves the path empty.
    const ScreenshotCase cases[] = {
        {{"tovis", "--screenshot", "shot.png", "-w"}, "shot.png", {"-w"}, false},
        {{"tovis", "--frames", "30", "--screenshot", "--log"}, "--log", {}, false},
        {{"tovis", "--screenshot"}, "", {}, true},
        {{"tovis", "--screenshot", ""}, "", {}, true},
        {{"tovis", "--screenshot=a.png"}, "", {}, true},
    };
    for (const ScreenshotCase& c : cases) {
        SCOPED_TRACE(c.argv.size());
        const auto parsed = host::TakeHostOptions(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(parsed.options.screenshotPath, c.path);
        EXPECT_EQ(parsed.gameArguments, c.game);
        EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
    }
}

TEST(HostOptionsTest, AudioOutTakesTheNextArgumentAsItsFile) {
    struct AudioCase {
        std::vector<const char*> argv;
        std::string path;
        bool error;
    };
    const AudioCase cases[] = {
        {{"tovis", "--audio-out", "run.wav", "--headless"}, "run.wav", false},
        {{"tovis", "--audio-out"}, "", true},
        {{"tovis", "--audio-out", ""}, "", true},
    };
    for (const AudioCase& c : cases) {
        SCOPED_TRACE(c.argv.size());
        const auto parsed = host::TakeHostOptions(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(parsed.options.audioOutPath, c.path);
        // The file name is used up with its option and must not reach the game as well.
        EXPECT_TRUE(parsed.gameArguments.empty());
        EXPECT_EQ(!parsed.error.empty(), c.error) << parsed.error;
    }
}

TEST(HostOptionsTest, InputTakesTheNextArgumentAsItsScript) {
    struct InputCase {
        std::vector<const char*> argv;
        std::string path;
        std::vector<std::string> game;
        // The whole message and not just its presence, as a missing name and an empty one are told
        // apart by their wording; a change to either text has to be made here too.
        std::string error;
    };
    // In the last case the empty name is taken as the option's value, and reading goes on, so "-w"
    // still reaches the game.
    const InputCase cases[] = {
        {{"tovis", "--input", "turn.input", "--headless"}, "turn.input", {}, ""},
        {{"tovis", "--input"}, "", {}, "--input needs the file name of an input script"},
        {{"tovis", "--input", "", "-w"},
         "",
         {"-w"},
         "--input needs the file name of an input script, not an empty one"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.argv.size());
        const auto parsed = host::TakeHostOptions(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(parsed.options.inputPath, c.path);
        // Only main() reads the script, before the game starts.
        EXPECT_TRUE(parsed.options.input.empty());
        EXPECT_EQ(parsed.gameArguments, c.game);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(HostOptionsTest, HelpNamesEveryOption) {
    const std::string help = host::HostOptionsHelp();
    // Each option is looked for with the placeholder of its value. The list is written by hand, so
    // a new option is checked only once it is added here.
    for (const char* option :
         {"--headless", "--frames N", "--screenshot FILE", "--input FILE", "--audio-out FILE", "--log", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace

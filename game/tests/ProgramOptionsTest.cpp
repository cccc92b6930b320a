// The program's command line, run as a player runs it: unknown "--" options are refused with the
// usage, a run without a display says that it runs headless and how to end it, and a run outside the
// data folder says why it cannot start once.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct RunCase {
    const char* arguments;
    int exitCode;
    std::vector<const char*> said;     // on standard error
    std::vector<const char*> notSaid;  // not on standard error
};

TEST(ProgramOptions, RefusesUnknownOptionsAndSaysWhenItRunsHeadless) {
    const RunCase cases[] = {
        {"--bogus", 2, {"unknown option \"--bogus\"", "Usage: tovis", "--frames N", "-rWIDTHxHEIGHT"}, {}},
        {"-r640x480 --frames=3", 2, {"unknown option \"--frames=3\"", "Usage: tovis"}, {}},
        {"--frames", 2, {"--frames needs a number", "Usage: tovis"}, {}},
        {"--input", 2, {"--input needs the file name of an input script", "Usage: tovis"}, {}},
        {"--frames 1", 0, {"no display found", "runs headless", "--frames N"}, {"Usage"}},
        {"--headless --frames 1", 0, {}, {"no display found", "Usage"}},
    };
    TempFolder temp;
    const std::string errors = temp.File("stderr.txt");
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        // As run.sh starts it: from the data folder, here with no display to be found.
        const std::string command = std::string("cd '") + TOVIS_DATA_FOLDER +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 120 '" +
                                    TOVIS_PROGRAM + "' " + c.arguments + " >/dev/null 2>'" + errors + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        const std::string said = ReadText(errors);
        for (const char* text : c.said) {
            EXPECT_NE(said.find(text), std::string::npos) << text << " in:\n" << said;
        }
        for (const char* text : c.notSaid) {
            EXPECT_EQ(said.find(text), std::string::npos) << text << " in:\n" << said;
        }
    }
}

TEST(ProgramOptions, ABadInputScriptEndsTheProgramBeforeTheGameStarts) {
    TempFolder temp;
    const std::string bad = temp.File("bad.input");
    std::ofstream(bad) << "# a comment, then a blank line\n\n10 key Foo shift\n20 close\n";
    struct ScriptCase {
        std::string script;
        std::string said;  // the whole of standard error
    };
    const ScriptCase cases[] = {
        {bad, "tovis: " + bad +
                  ":3: unknown key \"Foo\" (a printable character, or Left Right Up Down Enter Escape Tab Space "
                  "Backspace Delete Home End PageUp PageDown F1 to F12)\n"},
        {temp.File("missing.input"),
         "tovis: " + temp.File("missing.input") + ": cannot be read (No such file or directory)\n"},
    };
    const std::string output = temp.File("stdout.txt");
    const std::string errors = temp.File("stderr.txt");
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string command = std::string("cd '") + TOVIS_DATA_FOLDER + "' && timeout 120 '" + TOVIS_PROGRAM +
                                    "' --headless --frames 5 --input '" + c.script + "' >'" + output + "' 2>'" +
                                    errors + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(ReadText(errors), c.said);
        // Nothing ran: no summary of a run.
        EXPECT_EQ(ReadText(output), "");
    }
}

TEST(ProgramOptions, OptionLChoosesAnInstalledLanguageAndTheRunReportsIt) {
    struct LanguageCase {
        const char* arguments;
        const char* reported;
    };
    // The sample data installs English and French texts only.
    const LanguageCase cases[] = {
        {"--headless --frames 1 -lFrench", "language: French; enabled: English French\n"},
        {"--headless --frames 1", "language: English; enabled: English French\n"},
        {"--headless --frames 1 -lGerman", "language: English; enabled: English French\n"},
    };
    TempFolder temp;
    const std::string output = temp.File("stdout.txt");
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string command = std::string("cd '") + TOVIS_DATA_FOLDER + "' && timeout 120 '" + TOVIS_PROGRAM +
                                    "' " + c.arguments + " >'" + output + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string said = ReadText(output);
        EXPECT_NE(said.find(c.reported), std::string::npos) << said;
    }
}

TEST(ProgramOptions, StartedOutsideItsDataFolderItSaysWhyOnceWhereverItsOutputGoes) {
    struct OutputCase {
        std::string redirection;
        std::string file;  // where the reason is counted
    };
    TempFolder temp;
    const std::string output = temp.File("stdout.txt");
    const std::string errors = temp.File("stderr.txt");
    const std::string apart = " >'" + output + "' 2>'" + errors + "'";
    const OutputCase cases[] = {
        // Both streams in one place, as at a terminal: the run's summary does not say it again.
        {" >'" + output + "' 2>&1", output},
        // Apart, each tells it once: standard error when it happened, the summary on standard output.
        {apart, errors},
        {apart, output},
    };
    const std::string reason = "Could not open the scenario shell";
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.redirection + ", counted in " + c.file);
        // The folder holds nothing of the game's data.
        const std::string command = "cd '" + temp.Path().string() + "' && timeout 120 '" + TOVIS_PROGRAM +
                                    "' --headless --frames 10" + c.redirection;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string said = ReadText(c.file);
        int times = 0;
        for (size_t at = said.find(reason); at != std::string::npos; at = said.find(reason, at + 1))
            ++times;
        EXPECT_EQ(times, 1) << said;
    }
}

}  // namespace

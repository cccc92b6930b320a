// Text on its way to the terminal: control characters, escape sequences among them, and bytes that
// are not UTF-8 are written out as "\xHH"; everything else, letters past ASCII too, stays as it is.
#include "host/TerminalText.h"

#include "host/SystemText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/Files.h"
#include "host/ShownName.h"
#include "host/testing/TempFolder.h"

namespace {

TEST(TerminalTextTest, ControlCharactersAreEscapedAndTheRestKept) {
    const struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain words\tand a tab\n", "plain words\tand a tab\n"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"back\rspace\b del\x7f", "back\\x0dspace\\x08 del\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        // UTF-8's C1 controls (CSI is U+009B) and DEL; its letters stay.
        {"\xC2\x9B"
         "31m \xC3\xA4\xE2\x82\xAC \xC2\xA0 \xC2\x85",
         "\\xc2\\x9b31m \xC3\xA4\xE2\x82\xAC \xC2\xA0 \\xc2\\x85"},
        // Bytes that are not UTF-8: a terminal in another encoding takes 0x9B as CSI.
        {"\x9B"
         "31m d\xE4t\xE4\x80",
         "\\x9b31m d\\xe4t\\xe4\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::TerminalText(c.text), c.shown) << c.shown;
    }
}

// The program's text is Windows-1252: converted to UTF-8, its letters show and what is still a control
// after the conversion (the code page's unassigned bytes, which stand for C1 controls) is escaped.
TEST(TerminalTextTest, TheGamesTextShowsAsUtf8WithItsControlsEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"d\xE4t\xE4 \x80", "d\xC3\xA4t\xC3\xA4 \xE2\x82\xAC"},
        {"\x9B", "\xE2\x80\xBA"},  // a closing angle quote in the code page, no control
        {"\x81\x8D\x8F\x90\x9D", "\\xc2\\x81\\xc2\\x8d\\xc2\\x8f\\xc2\\x90\\xc2\\x9d"},
        {"\x1B[2J\x7F", "\\x1b[2J\\x7f"},
    };
    for (const auto& [game, shown] : cases) {
        EXPECT_EQ(host::TerminalText(host::SystemText(game)), shown) << shown;
    }
}

// A name in a message is the name on disk: its UTF-8 letters as letters, and each byte that is not UTF-8
// and each control character escaped, as the terminal shows the command line's own paths. The message
// is the game's text, so a letter the code page lacks is escaped too, rather than shown as '?'.
TEST(TerminalTextTest, ANameInAMessageIsShownAsItIsOnDisk) {
    TempFolder folder;
    const std::string base = folder.Path().string() + "/";
    const struct Case {
        const char* what;
        std::string onDisk;    // the name's bytes on disk ("" when the game's name is of no file)
        std::string gameName;  // the name as the game knows it
        std::string terminal;  // the name shown, as the terminal prints the message
    } cases[] = {
        {"UTF-8 letters", "caf\xC3\xA9 \xE2\x82\xAC.iff", "caf\xE9 \x80.iff", "caf\xC3\xA9 \xE2\x82\xAC.iff"},
        {"bytes that are no UTF-8", "caf\xE9\x9B\xFF.iff", "caf\xE9\x9B\xFF.iff", "caf\\xe9\\x9b\\xff.iff"},
        {"a C1 control in UTF-8", "csi\xC2\x9B.iff", "csi?.iff", "csi\\xc2\\x9b.iff"},
        {"control characters", "line\nfeed\x1B.iff", "line\nfeed\x1B.iff", "line\\x0afeed\\x1b.iff"},
        {"a letter the code page lacks", "\xE6\x97\xA5.iff", "?.iff", "\\xe6\\x97\\xa5.iff"},
        {"a name of no file", "", "d\xE4t\xE4.iff", "d\xC3\xA4t\xC3\xA4.iff"},
    };
    for (const Case& c : cases) {
        if (!c.onDisk.empty())
            std::ofstream(base + c.onDisk) << "x";
        host::ForgetDirectoryListings();
        const std::string shown = host::ShownName(host::GameText(base) + c.gameName);
        EXPECT_EQ(host::TerminalText(host::SystemText(shown)), base + c.terminal) << c.what;
        // A name in the system's bytes (an ini value, a tool's argument) is shown by the same escaping.
        if (!c.onDisk.empty()) {
            EXPECT_EQ(host::ShownSystemName(base + c.onDisk), shown) << c.what;
        }
        if (!c.onDisk.empty())
            std::filesystem::remove(base + c.onDisk);
    }
    // The name keeps the form it was given in (a "./" before it, a doubled separator, one at the end): only
    // the spelling of each part that exists is the disk's, and the separators are '/'.
    std::filesystem::create_directory(base + "Folder");
    host::ForgetDirectoryListings();
    EXPECT_EQ(host::ShownName(host::GameText(base) + ".\\folder//.\\new\\"), base + "./Folder//./new/");
    // The command line's own paths are shown by the same escaping, byte for byte.
    EXPECT_EQ(host::TerminalText("caf\xE9\x9B\xFF.iff"), "caf\\xe9\\x9b\\xff.iff");
}

}  // namespace

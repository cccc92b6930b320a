// Text on its way to the terminal: control characters, escape sequences among them, are written out
// as "\xHH"; everything else, letters past ASCII too, stays as it is.
#include "host/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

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
        // UTF-8's C1 controls (CSI is U+009B); its letters, and Windows-1252's bytes alone, stay.
        {"\xC2\x9B"
         "31m \xC3\xA4\xE2\x82\xAC \xC2\xA0",
         "\\xc2\\x9b31m \xC3\xA4\xE2\x82\xAC \xC2\xA0"},
        {"d\xE4t\xE4\x80", "d\xE4t\xE4\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::TerminalText(c.text), c.shown) << c.shown;
    }
}

}  // namespace

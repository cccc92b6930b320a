#include <gtest/gtest.h>

#include "host/src/Cp1252.h"

#include "host/SystemText.h"

namespace {

TEST(Cp1252Test, ConvertsEveryRangeToUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"Tovis 1.0", "Tovis 1.0"},
        {"\x80", "\xE2\x82\xAC"},  // euro sign
        {"\x85", "\xE2\x80\xA6"},  // ellipsis
        {"\x9F", "\xC5\xB8"},      // Y with diaeresis
        {"\x81", "\xC2\x81"},      // unassigned: kept as the C1 control
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [cp1252, utf8] : cases) {
        EXPECT_EQ(host::detail::Cp1252ToUtf8(cp1252), utf8);
    }
}

// The system's text read by the game: UTF-8 characters become their code page bytes, and every byte
// that starts no well-formed UTF-8 sequence (a name written in the code page itself) stays as it is,
// so that such a name comes back to the system unchanged.
TEST(Cp1252Test, GameTextReadsUtf8AndKeepsBytesThatAreNot) {
    const std::pair<std::string, std::string> cases[] = {
        {"d\xC3\xA4t\xC3\xA4", "d\xE4t\xE4"},
        {"\xE2\x82\xAC \xC5\xB8 \xC2\x81", "\x80 \x9F \x81"},
        {"\xE6\x97\xA5 \xF0\x9F\x98\x80", "? ?"},                      // past the code page
        {"d\xE4t\xE4", "d\xE4t\xE4"},                                  // not UTF-8: the code page's own bytes
        {"\xC0\xAF \xED\xA0\x80 \xC3", "\xC0\xAF \xED\xA0\x80 \xC3"},  // overlong, surrogate, cut short
        {"\x9B"
         "31m",
         "\x9B"
         "31m"},
    };
    for (const auto& [system, game] : cases) {
        EXPECT_EQ(host::GameText(system), game) << game;
    }
    // Every byte of the code page goes out and comes back.
    std::string every;
    for (int byte = 1; byte < 256; ++byte)
        every.push_back(static_cast<char>(byte));
    EXPECT_EQ(host::GameText(host::SystemText(every)), every);
}

}  // namespace

#include <gtest/gtest.h>

#include "host/src/Cp1252.h"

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

}  // namespace

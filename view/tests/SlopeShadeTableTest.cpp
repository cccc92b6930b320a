// The 8-bit swatches' slope shades: lookups held inside the table, and tables too small for their
// stated size refused with the file and the reason.
#include <gtest/gtest.h>

#include <vector>

#include "view/terrain/SlopeShadeTable.h"

namespace {

std::vector<uint8_t> Table(int8_t smallest, uint8_t count, size_t cells) {
    std::vector<uint8_t> bytes = {0, 0, static_cast<uint8_t>(smallest), count};
    for (size_t i = 0; i < cells; ++i)
        bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

TEST(SlopeShadeTable, LookupsAreHeldToTheTable) {
    const std::vector<uint8_t> bytes = Table(-2, 4, 16);
    SlopeShadeTable table;
    ASSERT_TRUE(table.LoadBytes(bytes.data(), bytes.size(), "objects"));
    struct Case {
        int32_t i;
        int32_t j;
        uint8_t expected;
    };
    // Indexes below -2 read as -2; at or past -2 + 4 - 1 = 1 as 0 (the last but one).
    for (const Case& c :
         {Case{-2, -2, 0}, Case{-1, 0, 6}, Case{-9, -9, 0}, Case{1, 1, 10}, Case{7, -1, 9}, Case{0, 0, 10}}) {
        EXPECT_EQ(table.Lookup(c.i, c.j), c.expected) << c.i << "," << c.j;
    }
}

TEST(SlopeShadeTable, MalformedTablesAreRefusedWithTheReason) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {{0, 0, 0}, "shorter than its 4-byte header"},
        {Table(0, 1, 1), "at least 2 are needed"},
        {Table(0, 0, 0), "at least 2 are needed"},
        {Table(-5, 11, 120), "needs 125"},
    };
    for (const Case& c : cases) {
        SlopeShadeTable table;
        EXPECT_FALSE(table.LoadBytes(c.bytes.data(), c.bytes.size(), "objects.iff"));
        EXPECT_NE(table.Problem().find("objects.iff"), std::string::npos) << table.Problem();
        EXPECT_NE(table.Problem().find(c.reason), std::string::npos) << table.Problem();
        EXPECT_FALSE(table.IsLoaded());
        EXPECT_EQ(table.Lookup(3, 3), 0);
    }
    SlopeShadeTable none;
    EXPECT_FALSE(none.Load(nullptr));
    EXPECT_FALSE(none.Problem().empty());
}

}  // namespace

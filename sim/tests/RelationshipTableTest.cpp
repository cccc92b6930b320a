/*
 * Tests a table that keeps a list of values for each other object's id, and its saved form: the
 * entry count, then for each entry its id, its value count and its values. Records saved without
 * ids and records with impossible counts are read as well.
 */
#include "sim/object/RelationshipTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/tests/ReconFixtures.h"

namespace {

TEST(RelationshipTableTest, EntriesGrowButNeverShrinkAndRemovalClosesTheGap) {
    RelationshipTable table;
    EXPECT_EQ(table.GetCount(5), 0);
    EXPECT_EQ(table.GetEntryCount(), 0);
    table.Ensure(5, 5);
    table.Ensure(5, 3);
    EXPECT_EQ(table.GetCount(5), 5);
    table.SetValue(5, 4, -12);
    EXPECT_EQ(table.GetValue(5, 4), -12);
    // An index past the stored values reads as 0 rather than failing.
    EXPECT_EQ(table.GetValue(5, 9), 0);
    table.Ensure(6, 1);
    table.Ensure(7, 1);
    table.Remove(6);
    // Entry 7 has moved from index 2 to 1; an index outside the table gives id 0.
    EXPECT_EQ(table.GetOtherId(1), 7);
    EXPECT_EQ(table.GetOtherId(2), 0);
    EXPECT_EQ(table.GetOtherId(-1), 0);
}

TEST(RelationshipTableTest, TheTableRoundTripsInEveryMode) {
    RelationshipTable saved;
    saved.Ensure(3, 2);
    saved.SetValue(3, 1, 40);
    saved.Ensure(9, 0);
    saved.Ensure(4, 1);
    saved.SetValue(4, 0, -1);
    std::vector<uint8_t> data = WriteThreeModes([&](ReconStream& s) { saved.Reconstitute(s, 19); });
    FixtureBytes expected;
    // Three entries: id 3 with the values 0 and 40, id 9 with none, and id 4 with -1.
    expected.S32(3).S32(3).S32(2).S32(0).S32(40).S32(9).S32(0).S32(4).S32(1).S32(-1);
    EXPECT_EQ(data, expected.bytes);

    RelationshipTable loaded;
    // An entry already there must be gone after loading, which replaces the table and does not
    // merge.
    loaded.Ensure(77, 3);
    ReadFixture(data, [&](ReconStream& s) { loaded.Reconstitute(s, 19); });
    ASSERT_EQ(loaded.GetEntryCount(), 3);
    EXPECT_EQ(loaded.GetCount(77), 0);
    EXPECT_EQ(loaded.GetValue(3, 1), 40);
    EXPECT_EQ(loaded.GetCount(9), 0);
    EXPECT_EQ(loaded.GetOtherId(1), 9);
    EXPECT_EQ(loaded.GetValue(4, 0), -1);
}

TEST(RelationshipTableTest, OldRecordsWithoutIdsRestoreEveryEntryToIdZero) {
    FixtureBytes v6;  // the object record passes 0 for versions 5 and 6
    v6.S32(2).S32(1).S32(8).S32(2).S32(5).S32(6);
    RelationshipTable loaded;
    ReadFixture(v6.bytes, [&](ReconStream& s) { loaded.Reconstitute(s, 0); });
    ASSERT_EQ(loaded.GetEntryCount(), 2);
    EXPECT_EQ(loaded.GetOtherId(0), 0);
    EXPECT_EQ(loaded.GetOtherId(1), 0);
    EXPECT_EQ(loaded.GetValue(0, 0), 8);
    // GetCount takes an id, not an index. Both entries have id 0, and a lookup by that id finds
    // the first, with the value 8.
    EXPECT_EQ(loaded.GetCount(1), 0);
}

TEST(RelationshipTableTest, ImpossibleCountsAreRefused) {
    // 0x40000000 values of four bytes make 2^32 bytes, which is 0 in 32-bit arithmetic, so the
    // size check must not depend on such a product.
    const std::vector<std::vector<int64_t>> records = {
        {-1},                // negative entry count
        {1000000},           // more entries than bytes
        {1, 3, -5},          // negative value count
        {1, 3, 0x40000000},  // value count beyond the record
        {2, 3, 1, 9},        // second entry missing
    };
    for (const auto& words : records) {
        FixtureBytes bytes;
        for (const int64_t w : words) {
            bytes.S32(w);
        }
        RelationshipTable table;
        EXPECT_THROW(ReadFixture(bytes.bytes, [&](ReconStream& s) { table.Reconstitute(s, 19); }), ReconError);
    }
}

}  // namespace

/*
 * Checks how a TreeTable is loaded from TTAB resources of versions 0, 1 and 2, and how it is
 * edited, saved and written. The tests build the bytes, store them through TreeFile::Put and read
 * them back by id with Load. The flag given to Put tells whether the bytes are as a file stores
 * them (0) or already swapped by SwapTreeTable (1), and both must give the same fields. Tables
 * with a false count or version are copies of a good one with a single byte changed.
 */
#include <gtest/gtest.h>

#include "sim/tests/TreeFixtures.h"
#include "sim/tree/TreeTable.h"

namespace {

constexpr uint32_t kTTAB = TypeCode("TTAB");

// Big-endian resources as a file stores them.
Bytes Version1() {
    Bytes b;
    PutBig16(b, 2);
    PutBig16(b, 1);
    // action 300, check 301, one pair (motive 3, value 20)
    for (uint16_t v : {300, 301, 1, 3, 20}) {
        PutBig16(b, v);
    }
    // a pair with value 0 makes this entry bad: skipped by 10 bytes
    for (uint16_t v : {302, 303, 1, 4, 0}) {
        PutBig16(b, v);
    }
    return b;
}

Bytes Version2() {
    // The entry takes 18 bytes: action, check and value count in 6, two reserved, four of weight
    // and three values in 6. With the 4-byte header that makes 22.
    Bytes b;
    PutBig16(b, 1);
    PutBig16(b, 2);
    for (uint16_t v : {400, 401, 3}) {
        PutBig16(b, v);
    }
    b.insert(b.end(), {0xA3, 0xA3});
    // The weight is little-endian even in a big-endian resource, so the swap has to leave these
    // four bytes as they are.
    PutLittle32(b, 0x3F000000u);  // 0.5
    for (uint16_t v : {7, 0xFFFF, 9}) {
        PutBig16(b, v);
    }
    return b;
}

class TreeTableTest : public ::testing::Test {
protected:
    TempFolder folder;
    TreeFile file{folder, "tables.iff"};
};

TEST_F(TreeTableTest, ReadsVersion1AndSkipsBadEntries) {
    file.Put(1, Version1(), 0, "", kTTAB);
    TreeTable table(16);
    ASSERT_EQ(table.Load(&file.file, 1, 0), 0);
    // The bad entry is skipped but still counted, so the count stays at the 2 given in the header.
    ASSERT_EQ(table.GetCount(), 2);
    const TreeTableEntry* e = table.GetEntry(0);
    EXPECT_EQ(e->actionTree, 300);
    EXPECT_EQ(e->checkTree, 301);
    EXPECT_EQ(e->GetMotiveCount(), 16);
    for (int16_t i = 0; i < 16; ++i) {
        EXPECT_EQ(e->GetMotive(i), i == 3 ? 20 : 0);
    }
    EXPECT_FLOAT_EQ(e->weight, kTTABWeightDefault);
    EXPECT_EQ(table.GetEntry(2), nullptr);
}

TEST_F(TreeTableTest, Version0EntriesAreNativeAndHaveNoCheckTree) {
    Bytes b;
    PutBig16(b, 1);
    PutBig16(b, 0);
    // An action tree, one pair, then motive 2 with value 33. There is no word for a check tree, so
    // that reads as 0.
    for (int16_t v : {500, 1, 2, 33}) {  // native order, as the swap leaves version 0 entries
        b.insert(b.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 2);
    }
    file.Put(2, b, 0, "", kTTAB);
    TreeTable table(16);
    ASSERT_EQ(table.Load(&file.file, 2, 0), 0);
    EXPECT_EQ(table.GetEntry(0)->actionTree, 500);
    EXPECT_EQ(table.GetEntry(0)->checkTree, 0);
    EXPECT_EQ(table.GetEntry(0)->GetMotive(2), 33);
}

TEST_F(TreeTableTest, Version2FromBigEndianAndConvertedGiveTheSameFieldsAndSaveRoundTrips) {
    Bytes converted = Version2();
    SwapTreeTable(converted.data(), static_cast<int32_t>(converted.size()));
    file.Put(3, Version2(), 0, "", kTTAB);
    file.Put(4, converted, 1, "", kTTAB);
    for (int16_t id : {3, 4}) {
        TreeTable table(16);
        ASSERT_EQ(table.Load(&file.file, id, 0), 0);
        const TreeTableEntry* e = table.GetEntry(0);
        EXPECT_EQ(e->actionTree, 400);
        EXPECT_EQ(e->checkTree, 401);
        EXPECT_FLOAT_EQ(e->weight, 0.5f);
        EXPECT_EQ(e->GetMotive(0), 7);
        EXPECT_EQ(e->GetMotive(1), -1);
        EXPECT_EQ(e->GetMotive(2), 9);
        EXPECT_EQ(e->GetMotive(3), 0);
    }
    TreeTable table(16);
    ASSERT_EQ(table.Load(&file.file, 3, 0), 0);
    // AddEntry and FindEntry take the check tree first, the reverse of the stored order. The
    // loaded entry has check 401 and action 400, so this pair is a duplicate and is refused.
    EXPECT_FALSE(table.AddEntry(401, 400));
    EXPECT_TRUE(table.AddEntry(5, 6));
    // Both ids must match, in their places.
    EXPECT_EQ(table.FindEntry(401, 400), table.GetEntry(0));
    EXPECT_EQ(table.FindEntry(5, 6), table.GetEntry(1));
    EXPECT_EQ(table.FindEntry(6, 5), nullptr);
    EXPECT_EQ(table.FindEntry(401, 6), nullptr);
    ASSERT_EQ(table.Save(&file.file, 10, PName("Saved").bytes), 0);
    EXPECT_EQ(table.Save(&file.file, 0, PName("").bytes), -1);

    TreeTable back(16);
    ASSERT_EQ(back.Load(&file.file, 10, 0), 0);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetEntry(1)->checkTree, 5);
    EXPECT_EQ(back.GetEntry(1)->actionTree, 6);
    EXPECT_FLOAT_EQ(back.GetEntry(1)->weight, kTTABWeightDefault);
    EXPECT_EQ(back.GetEntry(0)->GetMotive(2), 9);

    // Written bytes: version 2, 44 bytes per entry, the weight little-endian at bytes 8-11.
    std::vector<uint8_t> out(static_cast<size_t>(table.GetSaveSize()), 0xA3);
    ASSERT_EQ(table.Write(out.data()), 4 + 2 * 44);
    EXPECT_EQ(out[2] | (out[3] << 8), 2);  // native on this little-endian machine
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 12, out.begin() + 16), (std::vector<uint8_t>{0, 0, 0, 0x3F}));
    EXPECT_EQ(out[10], 0);  // reserved bytes are written as 0, whatever the memory held
    EXPECT_EQ(out[11], 0);
    // RemoveEntry takes the entry out of the table without freeing it, so the caller deletes it.
    // The second removal finds nothing and returns false.
    TreeTableEntry* first = table.GetEntry(0);
    EXPECT_TRUE(table.RemoveEntry(first));
    EXPECT_FALSE(table.RemoveEntry(first));
    delete first;
}

TEST_F(TreeTableTest, CountsThatRunPastTheResourceAreRefused) {
    Bytes tooMany = Version2();
    // Bytes 1, 3 and 9 are the low bytes of the big-endian entry count, version and value count.
    // Id 99 in the loop below was not stored at all.
    tooMany[1] = 40;  // 40 entries in a one-entry resource
    Bytes longEntry = Version2();
    longEntry[9] = 200;  // 200 values
    Bytes badVersion = Version2();
    badVersion[3] = 7;
    file.Put(5, tooMany, 0, "", kTTAB);
    file.Put(6, longEntry, 0, "", kTTAB);
    file.Put(7, badVersion, 0, "", kTTAB);
    for (int16_t id : {5, 6, 7, 99}) {
        TreeTable table(16);
        EXPECT_EQ(table.Load(&file.file, id, 0), -1) << id;
        EXPECT_EQ(table.GetCount(), 0);
    }
    TreeTable table(16);
    EXPECT_EQ(table.Load(nullptr, 1, 0), -1);
    // Read alone never reads past the size it is given.
    Bytes native = Version2();
    SwapTreeTable(native.data(), static_cast<int32_t>(native.size()));
    // The entry needs 18 bytes and only 16 follow the header. Read therefore returns 14, the
    // header plus the 10 bytes by which a bad entry is skipped, and the entry is still counted.
    EXPECT_EQ(table.Read(native.data(), 20), 14);
    EXPECT_EQ(table.GetCount(), 1);
}

// Each table as a file stores it, and what Load says is wrong with it.
TEST_F(TreeTableTest, SaysWhatIsWrongWithATableThatDoesNotRead) {
    Bytes tooMany = Version2();
    tooMany[1] = 40;
    Bytes badVersion = Version2();
    badVersion[3] = 7;
    Bytes empty;
    PutBig16(empty, 0);
    PutBig16(empty, 2);
    // A fault text does not always mean a failed load: 40 zero bytes read as a version 0 table
    // without entries, so Load returns 0 but the fault is set. The valid empty table has version
    // 2, so its bytes are not all 0.
    const struct {
        Bytes bytes;
        std::string fault;
        int16_t loaded;
    } cases[] = {
        {Version2(), "", 0},
        {empty, "", 0},  // a valid empty table
        {Bytes(40, 0), "is zeroed (its 40 bytes are all 0)", 0},
        {Bytes(3, 0), "is 3 bytes long, shorter than its 4-byte header", -1},
        {tooMany, "has 40 entries that run past its 22 bytes", -1},
        {badVersion, "has version 7, which is none the game reads (0 to 2)", -1},
    };
    int16_t id = 20;
    for (const auto& c : cases) {
        file.Put(id, c.bytes, 0, "", kTTAB);
        TreeTable table(16);
        EXPECT_EQ(table.Load(&file.file, id, 0), c.loaded) << c.fault;
        EXPECT_EQ(table.GetFault(), c.fault);
        ++id;
    }
    // The size is checked before the bytes are touched, so a null pointer with size 0 gets an
    // answer.
    EXPECT_EQ(TreeTableFault(nullptr, 0), "is 0 bytes long, shorter than its 4-byte header");
}

}  // namespace

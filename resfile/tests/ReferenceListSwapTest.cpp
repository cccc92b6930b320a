#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "host/testing/CommandOutput.h"
#include "resfile/swap/ReferenceListSwap.h"
#include "resfile/swap/ResTypeTable.h"

namespace {

// A stored list: count, then per entry value and name, big-endian as the Mac tools wrote it.
const char* const kTwoEntries =
    "struct.pack('>h', 2) + struct.pack('>h', -3) + bytes([4]) + b'Zero' + struct.pack('>h', 300) + "
    "bytes([2]) + b'Hi'";

std::vector<ReferenceEntry> SwapAndRead(std::vector<uint8_t> bytes, bool* fits) {
    *fits = SwapReferenceListChecked(bytes.data(), static_cast<int32_t>(bytes.size()));
    std::vector<ReferenceEntry> entries;
    EXPECT_EQ(ReadReferenceList(bytes.data(), static_cast<int32_t>(bytes.size()), &entries), *fits);
    return entries;
}

TEST(ReferenceListSwap, SwapsCountAndValuesAndStepsOverNames) {
    bool fits = false;
    const std::vector<ReferenceEntry> entries = SwapAndRead(PythonBytes(kTwoEntries), &fits);
    ASSERT_TRUE(fits);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Zero");
    EXPECT_EQ(entries[0].value, -3);
    EXPECT_EQ(entries[1].name, "Hi");
    EXPECT_EQ(entries[1].value, 300);
}

TEST(ReferenceListSwap, TheTypeTableNamesItForReferenceLists) {
    bool found = false;
    for (const ResTypeInfo* row = kResTypeTable; row->type != 0; ++row) {
        if (row->type == 0x52454623u) {  // 'REF#'
            EXPECT_EQ(row->swap, &SwapReferenceList);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(ReferenceListSwap, AListThatDoesNotFitIsRefusedWithoutTouchingBytesPastItsEnd) {
    // Each fixture is cut or lies about its count; the swap must stop inside the data.
    const char* const cases[] = {
        "struct.pack('>h', 3) + struct.pack('>h', 1) + bytes([1]) + b'a'",    // count overruns
        "struct.pack('>h', 1) + struct.pack('>h', 1) + bytes([9]) + b'abc'",  // name overruns
        "struct.pack('>h', 1) + b'\\x00'",                                    // value cut
        "struct.pack('>h', -1)",                                              // negative count
        "b'\\x00'",                                                           // count cut
    };
    const std::vector<std::vector<uint8_t>> made =
        PythonBytesList(std::vector<std::string>(std::begin(cases), std::end(cases)));
    for (size_t i = 0; i < made.size(); ++i) {
        const char* fixture = cases[i];
        const std::vector<uint8_t>& bytes = made[i];
        ASSERT_FALSE(bytes.empty()) << fixture;
        // A guard byte after the data shows any write past the end.
        std::vector<uint8_t> guarded = bytes;
        guarded.push_back(0x5A);
        EXPECT_FALSE(SwapReferenceListChecked(guarded.data(), static_cast<int32_t>(bytes.size()))) << fixture;
        EXPECT_EQ(guarded.back(), 0x5A) << fixture;
        std::vector<ReferenceEntry> entries;
        EXPECT_FALSE(ReadReferenceList(guarded.data(), static_cast<int32_t>(bytes.size()), &entries)) << fixture;
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace

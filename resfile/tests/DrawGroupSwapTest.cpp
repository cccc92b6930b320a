// The 'DGRP' swap: a big-endian draw group comes out native, entry by entry as its kind says, and a
// count that runs past the resource stops the walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "resfile/base/TypeCode.h"
#include "resfile/swap/DrawGroupSwap.h"
#include "resfile/swap/ResTypeTable.h"

namespace {

void PutBig16(std::vector<uint8_t>& b, int32_t v) {
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
}

int16_t At16(const std::vector<uint8_t>& b, size_t at) {
    int16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

int32_t At32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Version 20000, one group (mask 0x0F, zoom 2) of a sprite, a held object and a kind -2 entry.
std::vector<uint8_t> BigEndianGroup() {
    std::vector<uint8_t> b;
    PutBig16(b, 20000);
    PutBig16(b, 1);
    PutBig16(b, 3);
    b.push_back(0x0F);
    b.push_back(2);
    for (int32_t v : {-3, 100, 5, 4, -20, 30}) {
        PutBig16(b, v);
    }
    for (int32_t v : {-5, 1, 512, 0, 256, -256}) {
        PutBig16(b, v);
    }
    PutBig16(b, -2);
    PutBig16(b, 0x0102);
    b.insert(b.end(), {0x00, 0x01, 0x00, 0x02});  // one 32-bit value
    PutBig16(b, 7);
    PutBig16(b, 8);
    return b;
}

TEST(DrawGroupSwapTest, BigEndianGroupComesOutNative) {
    std::vector<uint8_t> b = BigEndianGroup();
    ASSERT_TRUE(SwapDrawGroupChecked(b.data(), static_cast<int32_t>(b.size())));
    EXPECT_EQ(At16(b, 0), 20000);
    EXPECT_EQ(At16(b, 2), 1);
    EXPECT_EQ(At16(b, 4), 3);
    EXPECT_EQ(b[6], 0x0F);
    EXPECT_EQ(b[7], 2);
    const int16_t sprite[6] = {-3, 100, 5, 4, -20, 30};
    const int16_t held[6] = {-5, 1, 512, 0, 256, -256};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(At16(b, 8 + 2 * i), sprite[i]) << i;
        EXPECT_EQ(At16(b, 20 + 2 * i), held[i]) << i;
    }
    EXPECT_EQ(At16(b, 32), -2);
    EXPECT_EQ(b[34], 0x01);  // bytes 2-3 of a kind -2 entry stay as stored
    EXPECT_EQ(b[35], 0x02);
    EXPECT_EQ(At32(b, 36), 0x00010002);
    EXPECT_EQ(At16(b, 40), 7);
    EXPECT_EQ(At16(b, 42), 8);
}

TEST(DrawGroupSwapTest, CountsPastTheEndStopTheWalk) {
    struct Case {
        const char* what;
        size_t keep;         // bytes of the resource kept
        int32_t groupCount;  // stored group count
    };
    const Case cases[] = {
        {"shorter than its header", 3, 1},
        {"a group count with no group behind it", 44, 2},
        {"entries cut short", 40, 1},
        {"a negative group count", 44, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = BigEndianGroup();
        b[2] = static_cast<uint8_t>((c.groupCount >> 8) & 0xFF);
        b[3] = static_cast<uint8_t>(c.groupCount & 0xFF);
        b.resize(c.keep);
        EXPECT_FALSE(SwapDrawGroupChecked(b.data(), static_cast<int32_t>(b.size()))) << c.what;
    }
}

TEST(DrawGroupSwapTest, TheTypeTableNamesTheSwap) {
    const ResTypeInfo* found = nullptr;
    for (const ResTypeInfo* row = kResTypeTable; row->type != 0; ++row) {
        if (row->type == TypeCode("DGRP")) {
            found = row;
        }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->swap, &DrawGroupSwapProc);
}

}  // namespace

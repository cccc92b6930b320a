/*
 * Pins down the results of the handle calls, the block moves, the byte swaps and the resource type
 * table on small fixed inputs. Each test stands alone and shares no state with the others. The
 * handle tests create a block, reach its bytes through HLock and dispose of it at the end, while
 * the swap tests work in place on local arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/swap/ByteSwap.h"
#include "resfile/swap/ResTypeTable.h"
#include "resfile/toolbox/MacRect.h"

TEST(MacHandle, NewHandleFillsWithA3AndZeroSizeHasData) {
    MacHandle* empty = NewHandle(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    EXPECT_NE(HLock(empty), nullptr);
    DisposeHandle(empty);

    MacHandle* h = NewHandle(7);
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(HLock(h)[i], 0xA3) << i;
    }
    // HLock has run seven times by now and the answer is still 1, so this is a yes or no and not a
    // count of locks.
    EXPECT_EQ(HIsLocked(h), 1);
    EXPECT_EQ(MemError(), 0);
    DisposeHandle(h);
    DisposeHandle(nullptr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(NewHandle(-1), nullptr);
}

TEST(MacHandle, SetHandleSizeKeepsPrefixAndZeroesGrowth) {
    MacHandle* h = NewHandle(4);
    std::memcpy(HLock(h), "\x01\x02\x03\x04", 4);
    ASSERT_EQ(SetHandleSize(h, 10), 0);
    const uint8_t grown[10] = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    // HLock is called again after each resize, so the test does not rely on the data staying at
    // one address.
    EXPECT_EQ(std::memcmp(HLock(h), grown, 10), 0);
    ASSERT_EQ(SetHandleSize(h, 2), 0);
    EXPECT_EQ(GetHandleSize(h), 2);
    EXPECT_EQ(HLock(h)[1], 2);
    // A refused resize returns 1 and leaves the handle as it was, here at 2 bytes.
    EXPECT_EQ(SetHandleSize(h, -5), 1);
    EXPECT_EQ(GetHandleSize(h), 2);
    EXPECT_EQ(SetHandleSize(nullptr, 3), 1);
    DisposeHandle(h);
}

TEST(MacHandle, BlockMoveOverlapsBothWays) {
    uint8_t up[6] = {1, 2, 3, 4, 5, 6};
    // The source comes first. Copying upwards from the first byte would spread the 1 over the
    // whole array; the second move has the opposite hazard and would spread the 6.
    BlockMove(up, up + 1, 5);
    const uint8_t upWant[6] = {1, 1, 2, 3, 4, 5};
    EXPECT_EQ(std::memcmp(up, upWant, 6), 0);
    uint8_t down[6] = {1, 2, 3, 4, 5, 6};
    BlockMove(down + 1, down, 5);
    const uint8_t downWant[6] = {2, 3, 4, 5, 6, 6};
    EXPECT_EQ(std::memcmp(down, downWant, 6), 0);
    BlockSet(down, 9, 3);
    EXPECT_EQ(BlockEqual(down, "\x09\x09\x09", 3), 1);
    EXPECT_EQ(BlockEqual(down, "\x09\x09\x08", 3), 0);
}

TEST(ByteSwap, EachWidthReverses) {
    uint8_t v16[2] = {0x12, 0x34};
    ByteSwap16(v16);
    EXPECT_EQ(v16[0], 0x34);
    uint8_t v32[4] = {1, 2, 3, 4};
    ByteSwap32(v32);
    EXPECT_EQ(ReadBig32(v32), 0x04030201u);
    uint8_t v64[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ByteSwap64(v64);
    const uint8_t want64[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(v64, want64, 8), 0);
    float f = 1.5f;
    uint8_t stored[4];
    std::memcpy(stored, &f, 4);
    // The swapped form stays in a byte array because its bits, loaded as a float, would be some
    // other number.
    ByteSwapFloat(stored);
    ByteSwapFloat(stored);
    float back;
    std::memcpy(&back, stored, 4);
    EXPECT_EQ(back, 1.5f);
    MacRect r{0x0102, 0x0304, 0x0506, 0x0708};
    ByteSwapRect(&r);
    // Each field swaps its own two bytes and keeps its place in the rectangle.
    EXPECT_EQ(r.top, 0x0201);
    EXPECT_EQ(r.right, 0x0807);
}

TEST(ResTypeTable, TwentyFourRowsThenZeroRow) {
    int rows = 0;
    // The row with type 0 ends the table, so a real row with that type would cut the count short.
    while (kResTypeTable[rows].type != 0) {
        ++rows;
    }
    EXPECT_EQ(rows, 24);
    EXPECT_EQ(kResTypeTable[24].constantName, nullptr);
    EXPECT_EQ(kResTypeTable[1].type, 0x00435354u);
    EXPECT_EQ(kResTypeTable[2].type, 0x42484156u);
    EXPECT_STREQ(kResTypeTable[11].description, "Object Definition");
    EXPECT_NE(kResTypeTable[0].swap, nullptr);
    EXPECT_NE(kResTypeTable[11].swap, nullptr);
}

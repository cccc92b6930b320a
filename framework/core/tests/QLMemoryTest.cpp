/*
 * Tests the memory calls: blocks behind handles, private heaps, and comparing, filling and moving
 * bytes. The fixture's FrameWorkDouble registers itself as the framework, so the report of a
 * failing call lands in its list, and the tests compare that list with the failures they provoked,
 * in order.
 */
#include "framework/core/QLMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/core/testing/FrameWorkDouble.h"

namespace {

class QLMemoryTest : public ::testing::Test {
protected:
    // The texts of the memory exceptions reported to the framework so far.
    std::vector<std::string> BoxTexts() const { return frameWork.reports; }

    FrameWorkDouble frameWork;
};

TEST_F(QLMemoryTest, HandleBlocksAreZeroFilledAndFoundAgainFromTheirAddress) {
    HGLOBAL handle = AllocHandle(16);
    ASSERT_NE(handle, nullptr);
    auto* bytes = static_cast<uint8_t*>(LockHandle(handle));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(CompareBlocks(bytes, std::vector<uint8_t>(16, 0).data(), 16), 0);
    EXPECT_EQ(RecoverHandle(bytes), handle);
    EXPECT_EQ(GetPointerSize(bytes), 16u);
    FillBytes(bytes, 0xAB, 16);
    UnlockHandle(handle);
    ReallocHandle(handle, 32);
    EXPECT_EQ(GetGlobalHandleSize(handle), 32u);
    // Locked again because growing may move the block, so the earlier pointer is not used any
    // further.
    bytes = static_cast<uint8_t*>(LockHandle(handle));
    EXPECT_EQ(bytes[15], 0xAB);
    EXPECT_EQ(bytes[16], 0);  // the added bytes read 0
    UnlockHandle(handle);
    EXPECT_EQ(FreeHandle(handle), nullptr);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QLMemoryTest, FailuresAreReportedByTheNameOfTheCall) {
    HGLOBAL freed = AllocHandle(4);
    FreeHandle(freed);
    int local = 0;
    EXPECT_EQ(LockHandle(freed), nullptr);
    ReallocHandle(freed, 8);
    EXPECT_EQ(RecoverHandle(&local), nullptr);
    HANDLE heap = CreatePrivateHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_FALSE(FreeToHeap(heap, &local));
    EXPECT_TRUE(DestroyPrivateHeap(heap));
    EXPECT_FALSE(DestroyPrivateHeap(heap));
    EXPECT_EQ(AllocFromHeap(heap, 8), nullptr);
    // One entry per failure, in call order: the three handle calls, then the refused free, the
    // second destroy and the allocation from the destroyed heap.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"LockHandle", "ReallocHandle", "RecoverHandle", "", "", ""}));
}

TEST_F(QLMemoryTest, HeapBlocksAreTheirHeapsOwn) {
    HANDLE heap = CreatePrivateHeap();
    HANDLE other = CreatePrivateHeap();
    void* block = AllocFromHeap(heap, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(FreeToHeap(other, block));
    EXPECT_TRUE(FreeToHeap(heap, block));
    EXPECT_FALSE(FreeToHeap(heap, block));
    EXPECT_TRUE(DestroyPrivateHeap(heap));
    EXPECT_TRUE(DestroyPrivateHeap(other));
    // Two refusals are reported: the free through the wrong heap, which left the block allocated,
    // and the second free.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"", ""}));
}

TEST_F(QLMemoryTest, CompareBlocksReadsBytesUnsigned) {
    struct Case {
        std::vector<uint8_t> first;
        std::vector<uint8_t> second;
        size_t count;
        int expected;
    };
    // 0x80 against 0x7F gives 1, where signed bytes (-128 and 127) would give -1. A count of 2
    // stops before the differing third byte.
    const Case cases[] = {
        {{0x80}, {0x7F}, 1, 1},       {{0x7F}, {0x80}, 1, -1}, {{1, 2, 3}, {1, 2, 4}, 3, -1},
        {{1, 2, 3}, {1, 2, 4}, 2, 0}, {{9}, {1}, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareBlocks(c.first.data(), c.second.data(), c.count), c.expected);
}

TEST_F(QLMemoryTest, FillAndMoveTouchExactlyTheirBytesAndMovesMayOverlap) {
    // Bytes 0 and 8 are guards around the seven filled ones.
    uint8_t bytes[9] = {};
    EXPECT_EQ(FillBytes(bytes + 1, 0x5A, 7), bytes + 1);
    EXPECT_EQ(std::memcmp(bytes, "\0ZZZZZZZ\0", 9), 0);
    char forward[] = "abcdefghij";
    // The target overlaps the source from above: a plain ascending copy would overwrite "c" before
    // reading it and repeat "ab".
    EXPECT_EQ(MoveBlock(forward + 2, forward, 7), forward + 2);
    EXPECT_STREQ(forward, "ababcdefgj");
    char backward[] = "abcdefghij";
    MoveBlock(backward, backward + 3, 6);
    EXPECT_STREQ(backward, "defghighij");
}

}  // namespace

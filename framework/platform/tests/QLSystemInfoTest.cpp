/*
 * Checks the queries for memory sizes, operating system version and registered owner. The memory
 * total is compared with the kernel's own figure, put through the same rounding, and the version
 * text with the numbers it is made of.
 */
#include "framework/platform/QLSystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(QLSystemInfoTest, MegabytesRoundUpToAMultipleOfFour) {
    struct Case {
        uint64_t megabytes;
        uint32_t rounded;
    };
    // Exact multiples of four stay and others go up to the next: 64 stays 64, but 65 becomes 68.
    const Case cases[] = {{0, 0}, {1, 4}, {4, 4}, {31, 32}, {64, 64}, {65, 68}, {24103, 24104}};
    for (const Case& c : cases)
        EXPECT_EQ(MegabytesRoundedToFour(c.megabytes << 20), c.rounded) << c.megabytes;
    // Bytes below a whole megabyte do not count.
    EXPECT_EQ(MegabytesRoundedToFour((1ull << 20) - 1), 0u);
}

TEST(QLSystemInfoTest, MemoryAndSystemAgreeWithProc) {
    std::ifstream file("/proc/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    // The first line of /proc/meminfo is MemTotal with its size in kB, so these two reads take its
    // name and number.
    file >> key >> kilobytes;
    uint32_t total = 0, available = 0;
    EXPECT_TRUE(GetMemorySizes(total, available));
    EXPECT_EQ(total, MegabytesRoundedToFour(kilobytes * 1024));
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);

    EXPECT_EQ(GetOSPlatform(), kOSPlatformNT);
    cQLString text;
    EXPECT_TRUE(GetOSVersionText(text));
    cQLString expected;
    expected.Sprintf("Windows NT %d.%d", GetOSVersionNumber(0), GetOSVersionNumber(1));
    EXPECT_STREQ(text.GetCString(), expected.GetCString());
    // Only the indexes 0 and 1 are used in the text; index 2 is answered with -1.
    EXPECT_EQ(GetOSVersionNumber(2), -1);
}

TEST(QLSystemInfoTest, WithoutARegistryTheOwnerIsTheFallback) {
    cQLString owner;
    GetRegisteredOwner(owner);
    EXPECT_STREQ(owner.GetCString(), "Unknown User");
    const cQLString fallback("The Player");
    GetRegisteredOwner(owner, &fallback);
    EXPECT_STREQ(owner.GetCString(), "The Player");
}

}  // namespace

/*
 * Checks version queries against a made-up version block instead of the one belonging to the
 * running program. A guard object installs the block before the version object is created and puts
 * the earlier one back at the end of the test. The queries differ in failure: with a block present
 * a missing string empties the output, and without a block the output is left alone.
 */
#include "framework/platform/cQLVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/Windows.h"

namespace {

// The eight hex digits in a key are language and code page. The first two keys match the 0x0409
// and 0x04E4 of the block below, and the third belongs to another language.
constexpr VersionBlockString kStrings[] = {
    {"\\StringFileInfo\\040904e4\\FileDescription", "Test program"},
    {"\\StringFileInfo\\040904e4\\FileVersion", "2.5.0.7"},
    {"\\StringFileInfo\\040c04e4\\LegalCopyright", "only in French"},
};
// The two version words hold two 16-bit numbers each: 0x00020005 gives 2 and 5, 0x00000007 gives 0
// and 7. The final 3 must match the number of strings above.
constexpr VersionBlock kBlock{0x0409, 0x04E4, 0x00020005, 0x00000007, kStrings, 3};

// Installs a block for one test and takes it away again.
class ScopedBlock {
public:
    // The earlier block is saved in the initializer, before the body replaces it. Null is allowed
    // and means no block.
    explicit ScopedBlock(const VersionBlock* block) : mSaved(GetExecutableVersionBlock()) {
        SetExecutableVersionBlock(block);
    }
    ~ScopedBlock() { SetExecutableVersionBlock(mSaved); }

private:
    const VersionBlock* mSaved;
};

// A null module name yields the handle of the program itself.
cQLVersion Running() {
    return cQLVersion(GetModuleHandleA(nullptr), cQLString());
}

TEST(cQLVersionTest, StringsAndNumbersOfTheBlock) {
    ScopedBlock block(&kBlock);
    cQLVersion version = Running();
    cQLString text("old");
    EXPECT_TRUE(version.GetFileDescription(text));
    EXPECT_STREQ(text.GetCString(), "Test program");
    EXPECT_TRUE(version.GetFileVersion(text));
    EXPECT_STREQ(text.GetCString(), "2.5.0.7");
    // Another translation's string is not found, and the output is emptied.
    EXPECT_FALSE(version.GetLegalCopyright(text));
    EXPECT_STREQ(text.GetCString(), "");
    text = "old";
    EXPECT_FALSE(version.GetDebugVersion(text));
    EXPECT_STREQ(text.GetCString(), "");
    // Index 4 is past the last of the four parts and gives -1.
    const int32_t parts[] = {2, 5, 0, 7, -1};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(version.GetFixedVersionPart(i), parts[i]) << i;
}

TEST(cQLVersionTest, WithoutABlockEveryQueryFailsAndLeavesItsOutput) {
    ScopedBlock block(nullptr);
    cQLVersion version = Running();
    cQLString text("old");
    EXPECT_FALSE(version.GetFileDescription(text));
    EXPECT_FALSE(version.GetFileVersion(text));
    EXPECT_FALSE(version.GetLegalCopyright(text));
    EXPECT_FALSE(version.GetDebugVersion(text));
    EXPECT_FALSE(version.GetResourceLabel(text));
    EXPECT_STREQ(text.GetCString(), "old");
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(version.GetFixedVersionPart(i), -1);
}

TEST(cQLVersionTest, TheExecutablePathIsTheRunningProgram) {
    cQLVersion version = Running();
    cQLString path;
    ASSERT_TRUE(version.GetExePath(path));
    std::string slashed(path.GetCString());
    // The path comes with backslashes, which std::filesystem doesn't treat as separators on Linux.
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    EXPECT_EQ(std::filesystem::canonical(slashed), std::filesystem::canonical("/proc/self/exe"));
    // A handle that isn't the running program's gets no path, and the output stays as it was.
    cQLVersion other(reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x1234)), cQLString());
    cQLString none("old");
    EXPECT_FALSE(other.GetExePath(none));
    EXPECT_STREQ(none.GetCString(), "old");
}

}  // namespace

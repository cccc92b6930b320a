/*
 * Checks how paths are split into directory, file name and extension, and how Mac paths with
 * colons become DOS paths. Splitting is tried on standard strings and on length-prefixed ones,
 * where a flag says whether a colon separates too. The conversion rewrites its string in place, so
 * those cases compare the argument itself after the call.
 */
#include <gtest/gtest.h>

#include "resfile/paths/PathFunctions.h"
#include "resfile/tests/IffBytes.h"

namespace {

TEST(PathFunctionsTest, SplitsStandardStrings) {
    const struct {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] = {
        {"C:\\Game\\file.iff", "C:\\Game\\", "file.iff"},
        {"a/b\\c", "a/b\\", "c"},
        {"plain", "", "plain"},
        {"dir/", "dir/", ""},
    };
    // The directory keeps its last separator, so directory and name joined give the path again; a
    // path that ends in a separator has an empty name.
    for (const auto& c : cases) {
        std::string directory;
        std::string name;
        SplitPathDirectory(c.path, directory);
        SplitPathFileName(c.path, name);
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(PathFunctionsTest, SplitsLengthPrefixedPathsWithEitherSeparators) {
    const struct {
        const char* path;
        int16_t colons;
        const char* directory;
        const char* name;
    } cases[] = {
        {"vol:dir:file", 1, "vol:dir:", "file"},
        {"vol:dir:file", 0, "", "vol:dir:file"},
        {"C:\\dir\\file", 0, "C:\\dir\\", "file"},
        {"C:\\dir\\", 0, "C:\\dir\\", ""},
        {"a/b:c", 1, "a/b:", "c"},
    };
    // The split is at the last separator of either kind. With the flag at 0 a colon is an ordinary
    // character, so "vol:dir:file" is all name.
    for (const auto& c : cases) {
        const PName path(c.path);
        PName directory("");
        PName name("");
        PStrPathDirectory(path.bytes, directory.bytes, c.colons);
        PStrPathFileName(path.bytes, name.bytes, c.colons);
        EXPECT_EQ(directory.Text(), c.directory) << c.path << " " << c.colons;
        EXPECT_EQ(name.Text(), c.name) << c.path << " " << c.colons;
    }
}

TEST(PathFunctionsTest, ColonPathsBecomeDosPaths) {
    const struct {
        const char* mac;
        const char* dos;
    } cases[] = {
        {"::Objects", "..\\Objects"},
        {":::up:two", "..\\..\\up\\two"},
        {"vol:dir:file", "vol\\dir\\file"},
        {":data:", "\\data\\"},
        {"C:\\already\\dos:x", "C:\\already\\dos:x"},
        {"name", "name"},
        {"a::b", "a..\\b"},
    };
    for (const auto& c : cases) {
        PName path(c.mac);
        EXPECT_EQ(MacPathToDosPath(path.bytes), 0);
        EXPECT_EQ(path.Text(), c.dos) << c.mac;
    }
    // 120 runs of two colons would need 360 characters: refused, not cut.
    std::string longPath;
    for (int i = 0; i < 120; ++i) {
        longPath += "::";
    }
    longPath += "x";
    // The input has 241 characters and so fits uncut; only its result is too long.
    PName path(longPath.substr(0, 255));
    EXPECT_EQ(MacPathToDosPath(path.bytes), -1);
    // A refused path keeps its old text.
    EXPECT_EQ(path.Text(), longPath.substr(0, 255));
}

TEST(PathFunctionsTest, ExtensionsSplitAtTheLastDot) {
    const struct {
        const char* name;
        const char* base;
        const char* extension;
    } cases[] = {{"house.01.iff", "house.01", ".iff"}, {"plain", "plain", ""}, {".hidden", "", ".hidden"}};
    for (const auto& c : cases) {
        PName base("");
        PName extension("");
        PName only("");
        // The dot goes with the extension, so a name that begins with its only dot has an empty
        // base.
        PStrSplitExtension(PName(c.name).bytes, base.bytes, extension.bytes);
        PStrGetExtension(PName(c.name).bytes, only.bytes);
        EXPECT_EQ(base.Text(), c.base) << c.name;
        EXPECT_EQ(extension.Text(), c.extension) << c.name;
        EXPECT_EQ(only.Text(), c.extension) << c.name;
    }
}

}  // namespace

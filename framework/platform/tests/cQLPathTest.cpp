/*
 * Checks a path class that holds the same path in two forms, the full text and its four parts, and
 * rebuilds one from the other when an edit has made it stale. Tables of expected splits and joins
 * cover the ordinary cases, and the other tests cover the exceptions, the length limits and the
 * resolving of relative paths. The last test covers a free function that cuts a path into folder
 * and name by rules of its own.
 */
#include "framework/platform/cQLPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/Files.h"

namespace {

// Serves two tables with different meanings. For splits, a is the whole path and b to e are drive,
// directory, name and extension. For joins, a to d are those parts and e is the expected path.
struct PathParts {
    const char* a;
    const char* b;
    const char* c;
    const char* d;
    const char* e;
};
#include "framework/platform/tests/data/PathExpected.inc"

std::string Str(const cQLString& text) {
    return std::string(text.GetCString());
}

TEST(cQLPathTest, SplitsAsNtpathDoes) {
    for (const PathParts& p : kNtpathSplits) {
        cQLPath path{cQLString(p.a)};
        EXPECT_EQ(Str(path.GetDrive()), p.b) << p.a;
        EXPECT_EQ(Str(path.GetDirectory()), p.c) << p.a;
        EXPECT_EQ(Str(path.GetName()), p.d) << p.a;
        EXPECT_EQ(Str(path.GetExtension()), p.e) << p.a;
        // Joining the parts again gives the path back.
        path.Join();
        EXPECT_EQ(Str(path.GetFullPath()), p.a);
    }
}

TEST(cQLPathTest, JoinsAsNtpathDoes) {
    for (const PathParts& p : kNtpathJoins) {
        cQLPath path;
        path.SetParts(p.a, p.b, p.c, p.d);
        EXPECT_EQ(Str(path.GetFullPath()), p.e) << p.a << "|" << p.b << "|" << p.c << "|" << p.d;
    }
}

TEST(cQLPathTest, WhereNtpathDiffersTheLastDotAndTheDriveLetterRule) {
    // The extension starts at the last dot even when nothing else precedes it. In "dir\\...a" the
    // third dot is the last, leaving ".." as the name and ".a" as the extension.
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // ntpath keeps a leading dot with the name; here the extension runs from the last dot.
    for (const Case& c :
         {Case{"C:\\home\\.profile", "", ".profile"}, Case{"..", ".", "."}, Case{"dir\\...a", "..", ".a"}}) {
        cQLPath path{cQLString(c.path)};
        EXPECT_EQ(Str(path.GetName()), c.name) << c.path;
        EXPECT_EQ(Str(path.GetExtension()), c.extension) << c.path;
    }
    // Only the drive's first character is joined, with a colon.
    cQLPath path;
    // Join supplies what the parts lack: the colon, the backslash after "\\d" and the dot before
    // "e".
    path.SetParts("Qx", "\\d", "n", "e");
    EXPECT_EQ(Str(path.GetFullPath()), "Q:\\d\\n.e");
}

TEST(cQLPathTest, EachFormIsRebuiltFromTheOtherWhenStale) {
    cQLPath path{cQLString("C:\\Tovis\\Data\\House01.iff")};
    // Writing through the reference changes a part, so the full path is stale and the next
    // GetFullPath has to join again.
    path.EditExtension() = ".bak";
    EXPECT_EQ(Str(path.GetFullPath()), "C:\\Tovis\\Data\\House01.bak");
    // Here the full path changes, so the parts are stale and GetDrive has to split first.
    path.EditFullPath() = "D:\\Other\\name.txt";
    EXPECT_EQ(Str(path.GetDrive()), "D:");
    EXPECT_EQ(Str(path.GetName()), "name");
    path.SetFullPath("E:\\x\\y.z");
    EXPECT_EQ(Str(path.GetDirectory()), "\\x\\");
    // MakeAbsolute after a split: the next read splits again.
    ASSERT_TRUE(path.MakeAbsolute());
    path.EditFullPath() = "F:\\after\\abs.txt";
    EXPECT_EQ(Str(path.GetDrive()), "F:");
    ASSERT_TRUE(path.SetAbsolutePath("G:\\a\\..\\b.txt"));
    EXPECT_EQ(Str(path.GetDrive()), "G:");
    EXPECT_EQ(Str(path.GetDirectory()), "\\");
    EXPECT_EQ(Str(path.GetName()), "b");
}

TEST(cQLPathTest, PartsLongerThanTheSplitAllowsFailInsteadOfBeingCut) {
    const std::string longName(cQLPath::kMaxPart + 1, 'n');
    const std::string longDirectory = "\\" + std::string(cQLPath::kMaxPart, 'd') + "\\";
    // Each part is exactly at the limit. The directory counts its two backslashes, hence kMaxPart
    // - 2 letters, and the extension counts its dot, hence kMaxPart - 1.
    const std::string fitting = "C:\\" + std::string(cQLPath::kMaxPart - 2, 'd') + "\\" +
                                std::string(cQLPath::kMaxPart, 'n') + "." + std::string(cQLPath::kMaxPart - 1, 'e');
    // The texts exceed the limit in the name, the directory and the extension in turn. The last
    // one ends in a backslash, which makes the long piece part of the directory.
    for (const std::string& text : {"C:\\dir\\" + longName + ".txt", "C:" + longDirectory + "f.txt",
                                    "C:\\dir\\f." + longName, "C:\\dir\\f." + longName + "\\"}) {
        // The braces are needed: with round brackets this would declare a function called path.
        cQLPath path{cQLString(text)};
        EXPECT_FALSE(path.Split()) << text.size();
        // One oversized part empties the others too, even where "\\dir\\" alone would have fitted.
        EXPECT_EQ(Str(path.GetName()), "");
        EXPECT_EQ(Str(path.GetDirectory()), "");
        // An edit of a part that could not be split is dropped: the path stays whole.
        path.EditName() = "x";
        EXPECT_EQ(Str(path.GetFullPath()), text);
    }
    cQLPath path{cQLString(fitting)};
    EXPECT_TRUE(path.Split());
    EXPECT_EQ(path.GetName().size(), cQLPath::kMaxPart);
    EXPECT_EQ(path.GetDirectory().size(), cQLPath::kMaxPart);
    EXPECT_EQ(path.GetExtension().size(), cQLPath::kMaxPart);
}

TEST(cQLPathTest, MakeAbsoluteResolvesDotsAndAppliesTheCurrentFolder) {
    std::string current = std::filesystem::current_path().string();
    for (char& c : current) {
        if (c == '/')
            c = '\\';
    }
    // At the root the current folder already ends in a backslash, and adding another would spoil
    // the expected paths.
    const std::string currentSlash = current == "\\" ? current : current + "\\";
    struct Case {
        std::string path;
        std::string absolute;
    };
    // A ".." that would climb above the root is dropped, so "C:\\..\\..\\a" becomes "C:\\a".
    // "C:..\\b" is resolved from the drive's root, a rooted path without a drive gets none added,
    // and a trailing separator survives.
    const Case cases[] = {
        {"C:\\x\\.\\y\\..\\z", "C:\\x\\z"},
        {"C:/x//y/", "C:\\x\\y\\"},
        {"C:\\..\\..\\a", "C:\\a"},
        {"C:..\\b", "C:\\b"},
        {"C:\\x\\..", "C:\\"},
        {"\\p\\q", "\\p\\q"},
        {"a\\b\\..\\c.txt", currentSlash + "a\\c.txt"},
        {".", current},
    };
    for (const Case& c : cases) {
        cQLPath path{cQLString(c.path)};
        ASSERT_TRUE(path.MakeAbsolute()) << c.path;
        EXPECT_EQ(Str(path.GetFullPath()), c.absolute) << c.path;
    }
}

TEST(cQLPathTest, MakeAbsolutePastMaxPathFailsAndKeepsThePath) {
    // The length adds up to the limit: 2 for the drive, 4 * 51 for the folders and 54 for the last
    // piece make 260.
    std::string fits = "C:";
    for (int i = 0; i < 4; ++i)
        fits += "\\" + std::string(50, 'a');
    fits += "\\" + std::string(53, 'b');
    ASSERT_EQ(fits.size(), MAX_PATH);
    cQLPath path{cQLString(fits)};
    EXPECT_TRUE(path.MakeAbsolute());
    EXPECT_EQ(Str(path.GetFullPath()), fits);
    // Longer as given, but short enough once resolved.
    EXPECT_TRUE(path.SetAbsolutePath(fits + "\\c\\.."));
    EXPECT_EQ(Str(path.GetFullPath()), fits);
    const std::string past = fits + "b";
    EXPECT_FALSE(path.SetAbsolutePath(past));
    EXPECT_EQ(Str(path.GetFullPath()), past);
    // The rejected path can still be split: its name is the 53 letters plus the one added.
    EXPECT_EQ(Str(path.GetName()), std::string(54, 'b'));
}

TEST(cQLPathTest, SplitFolderAndNameKeepsATrailingSeparatorWithTheName) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // A backslash takes precedence: "a/b\\c/d" is cut after its backslash, and forward slashes
    // count only where there is none. A separator at the very end is passed over in the search.
    // Without a separator to cut at, the folder becomes "\\".
    const Case cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir\\", "file.txt"},
        {"C:\\dir\\sub\\", "C:\\dir\\", "sub\\"},
        {"a/b/c", "a/b/", "c"},
        {"a/b\\c/d", "a/b\\", "c/d"},
        {"name", "\\", "name"},
        {"\\", "\\", "\\"},
    };
    for (const Case& c : cases) {
        cQLString folder("unchanged");
        cQLString name("unchanged");
        SplitFolderAndName(cQLString(c.path), folder, name);
        EXPECT_EQ(Str(folder), c.folder) << c.path;
        EXPECT_EQ(Str(name), c.name) << c.path;
    }
    cQLString folder("kept");
    cQLString name("kept");
    // An empty path returns without writing either output.
    SplitFolderAndName(cQLString(), folder, name);
    EXPECT_EQ(Str(folder), "kept");
    EXPECT_EQ(Str(name), "kept");
}

}  // namespace

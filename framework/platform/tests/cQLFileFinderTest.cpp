/*
 * Checks folder scanning, name splitting, recursive search and the drive list against real
 * temporary folders. The fixture builds one tree with names for the patterns, a link to a file and
 * a link that leads back to the top, and the tests compare the finder's entries with exact ordered
 * lists. A finder holds a folder, a pattern and the entries of its last scan, so changing the
 * pattern with a rescan replaces those entries. Drive letters are mapped onto temporary folders
 * through host::SetDriveRoot, and the tests that do so map them to "/" at the end.
 */
#include "framework/platform/cQLFileFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since opening a stream does not create them. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void Touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// Keeps the finder's own order, so comparisons with the result check sorting as well as content.
std::vector<std::string> Names(const cQLFileFinder& finder) {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < finder.GetEntryCount(); ++i)
        names.push_back(finder.GetEntry(i)->GetName().GetCString());
    return names;
}

std::vector<std::string> Strings(const std::list<cQLString>& list) {
    std::vector<std::string> strings;
    for (const cQLString& text : list)
        strings.push_back(text.GetCString());
    return strings;
}

// A tree with names for every pattern below, a link to a file and a link back up the tree.
class cQLFileFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.txt", "B.TXT", "c", "z", "noext", "d.e.f", "#12#x.bha", "#x.bha", "top.ini",
                                 "sub/inner.txt", "sub/s.ini", "sub/deep/d.ini", "sub/deep/D2.INI"})
            Touch(mTree.Path() / name);
        // The links are made after their surroundings exist: sub comes from the loop above. The
        // second one turns the tree into a cycle, top to sub to loop to top.
        fs::create_symlink(mTree.Path() / "a.txt", mTree.Path() / "link.txt");
        fs::create_directory_symlink(mTree.Path(), mTree.Path() / "sub" / "loop");
        // Comes after the last change to the tree, so scans do not rest on a listing taken before
        // it.
        host::ForgetDirectoryListings();
    }

    std::string Folder() const { return mTree.Path().string() + "/"; }

    TempFolder mTree;
};

TEST_F(cQLFileFinderTest, ScansWithWindowsWildcardsAndNeverReportsLinks) {
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // As on Windows, *.* also matches names without a dot, and *. matches just those. An empty
    // pattern acts like *.*. Matching and sorting ignore case, which puts B.TXT between a.txt and
    // c. The pattern #*#x.bha needs two hash signs, so #x.bha does not fit.
    const Case cases[] = {
        {"*.*", {"#12#x.bha", "#x.bha", "a.txt", "B.TXT", "c", "d.e.f", "noext", "sub", "top.ini", "z"}},
        {"", {"#12#x.bha", "#x.bha", "a.txt", "B.TXT", "c", "d.e.f", "noext", "sub", "top.ini", "z"}},
        {"*.", {"c", "noext", "sub", "z"}},
        {"?", {"c", "z"}},
        {"#*#x.bha", {"#12#x.bha"}},
        {"*.BHA", {"#12#x.bha", "#x.bha"}},
        {"*.TxT", {"a.txt", "B.TXT"}},
        {"LINK.*", {}},
    };
    cQLFileFinder finder(cQLString(mTree.Path().string()));
    // The folder was given without a final separator; the finder adds a backslash.
    EXPECT_EQ(std::string(finder.GetFolder().GetCString()), mTree.Path().string() + "\\");
    for (const Case& c : cases) {
        // With true as second argument SetPattern scans at once, and its result says whether
        // anything matched.
        EXPECT_EQ(finder.SetPattern(cQLString(c.pattern), true), !c.names.empty()) << c.pattern;
        EXPECT_EQ(Names(finder), c.names) << c.pattern;
        // The count is one past the last valid index, and the answer there is null.
        EXPECT_EQ(finder.GetEntry(finder.GetEntryCount()), nullptr);
    }
    finder.SetPattern(cQLString("*.*"), true);
    EXPECT_TRUE(finder.HasEntry(cQLString("sub")));
    EXPECT_FALSE(finder.HasEntry(cQLString("SUB"))) << "the exact name";
    EXPECT_FALSE(finder.HasEntry(cQLString("link.txt")));
    for (uint32_t i = 0; i < finder.GetEntryCount(); ++i) {
        const FileFinderEntry* entry = finder.GetEntry(i);
        EXPECT_EQ(entry->GetKind(), entry->GetName() == "sub" ? kFileFinderFolder : kFileFinderFile);
    }
    // A folder that does not exist gives an empty finder, the same count as a folder without
    // matches.
    EXPECT_EQ(cQLFileFinder(cQLString(Folder() + "missing"), true).GetEntryCount(), 0u);
}

TEST_F(cQLFileFinderTest, DotAndDotDotOnlyWhenAskedFor) {
    cQLFileFinder both(cQLString(Folder()), true, true, true);
    EXPECT_EQ(Names(both)[0], ".");
    EXPECT_EQ(Names(both)[1], "..");
    // The last argument asks for the single dot; without it the list begins with the double one.
    cQLFileFinder dotDot(cQLString(Folder()), true, true, false);
    EXPECT_EQ(Names(dotDot)[0], "..");
    EXPECT_FALSE(dotDot.HasEntry(cQLString(".")));
    // The dot entries are subject to the pattern too, so *.bha drops them although the finder was
    // built to include them.
    both.SetPattern(cQLString("*.bha"), true);
    EXPECT_EQ(Names(both), (std::vector<std::string>{"#12#x.bha", "#x.bha"}));

    struct Case {
        uint32_t flags;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {kScanDot | kScanDotDot, {".", ".."}},
        {kScanFolders, {"sub"}},
        {kScanFiles, {"#12#x.bha", "#x.bha", "a.txt", "B.TXT", "c", "d.e.f", "noext", "top.ini", "z"}},
        {kScanDotDot | kScanFolders, {"..", "sub"}},
    };
    for (const Case& c : cases) {
        // The earlier entry shows that ScanInto appends to the caller's list and does not clear
        // it.
        std::list<cQLString> names{cQLString("earlier")};
        cQLFileFinder finder{cQLString(Folder())};
        ASSERT_TRUE(finder.ScanInto(names, c.flags));
        std::vector<std::string> expected{"earlier"};
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(Strings(names), expected) << c.flags;
    }
}

TEST_F(cQLFileFinderTest, DotAndDotDotComeFirstAtADriveRoot) {
    host::SetDriveRoot('t', mTree.Path().string());
    cQLFileFinder root(cQLString("t:\\"), true, true, true);
    const std::vector<std::string> names = Names(root);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], ".");
    EXPECT_EQ(names[1], "..");
    EXPECT_EQ(names[2], "#12#x.bha");
    cQLString path;
    EXPECT_EQ(root.GetEntry(2)->GetFullPath(path), 12u);
    EXPECT_EQ(std::string(path.GetCString()), "t:\\#12#x.bha");
    root.SetPattern(cQLString("*.ini"), true);
    EXPECT_EQ(Names(root), std::vector<std::string>{"top.ini"});
    // Drive letter and folder are matched without regard to case. The next search fails because
    // the .bha files lie at the root and a search stays in the folder it names.
    EXPECT_TRUE(FindAnyFile(cQLString("T:\\SUB\\*.ini")));
    EXPECT_FALSE(FindAnyFile(cQLString("t:\\sub\\*.bha")));
    host::SetDriveRoot('t', "/");
}

TEST_F(cQLFileFinderTest, EntriesSplitTheirNames) {
    struct Case {
        const char* name;
        const char* base;
        const char* extension;
    };
    // The last dot divides the name, so d.e.f splits into d.e and f. A leading dot does not cut
    // the base name, yet the text after it still counts as the extension. The getters return the
    // length of what they stored.
    for (const Case& c : {Case{"d.e.f", "d.e", "f"}, Case{"noext", "noext", ""}, Case{".hidden", ".hidden", "hidden"},
                          Case{"a.", "a", ""}}) {
        const FileFinderEntry entry(nullptr, cQLString(c.name), kFileFinderFile);
        cQLString base;
        cQLString extension;
        cQLString path;
        EXPECT_EQ(entry.GetBaseName(base), std::string(c.base).size()) << c.name;
        EXPECT_EQ(std::string(base.GetCString()), c.base) << c.name;
        EXPECT_EQ(entry.GetExtension(extension), std::string(c.extension).size()) << c.name;
        EXPECT_EQ(std::string(extension.GetCString()), c.extension) << c.name;
        entry.GetFullPath(path);
        EXPECT_EQ(std::string(path.GetCString()), c.name) << "no owner: the name alone";
    }
}

TEST_F(cQLFileFinderTest, FindRecursiveWalksEverySubFolderOnceAndNeverFollowsTheLoop) {
    cQLFileFinder finder;
    // Sets the pattern without scanning, as no folder has been given yet; FindRecursive uses it in
    // each folder it visits.
    finder.SetPattern(cQLString("*.ini"), false);
    const std::string base = Folder();
    std::list<cQLString> paths;
    // With false the starting folder's own files are left out, so top.ini is missing here.
    // Following the loop link would bring it back under sub\loop.
    EXPECT_TRUE(finder.FindRecursive(cQLString(base), paths, false));
    EXPECT_EQ(Strings(paths),
              (std::vector<std::string>{base + "sub\\s.ini", base + "sub\\deep\\d.ini", base + "sub\\deep\\D2.INI"}));
    // The finder is left on the last folder visited, with its pattern.
    EXPECT_EQ(std::string(finder.GetFolder().GetCString()), base + "sub\\deep\\");
    EXPECT_EQ(std::string(finder.GetPattern().GetCString()), "*.ini");
    paths.clear();
    // The starting folder is passed again because the finder now stands on the deepest one. With
    // true its files come first, making 3 + 1 = 4 paths.
    EXPECT_TRUE(finder.FindRecursive(cQLString(base), paths, true));
    EXPECT_EQ(Strings(paths).front(), base + "top.ini");
    EXPECT_EQ(paths.size(), 4u);
}

TEST_F(cQLFileFinderTest, FindRecursiveStopsAtTheDepthBoundAndSaysSo) {
    // One chain exactly at the bound and one 8 levels beyond it. Every level holds one file, so
    // the number of paths equals the number of levels visited, the starting folder included.
    for (int levels : {cQLFileFinder::kMaxDepth, cQLFileFinder::kMaxDepth + 8}) {
        TempFolder tree;
        fs::path folder = tree.Path();
        for (int i = 0; i < levels; ++i) {
            Touch(folder / "f.ini");
            folder /= "n";
        }
        host::ForgetDirectoryListings();
        cQLFileFinder finder;
        std::list<cQLString> paths;
        const bool complete = finder.FindRecursive(cQLString(tree.Path().string() + "/"), paths, true);
        // Past the bound the paths already found are kept, and the false result is what tells the
        // caller that the search is incomplete.
        EXPECT_EQ(complete, levels <= cQLFileFinder::kMaxDepth) << levels;
        EXPECT_EQ(static_cast<int>(paths.size()), std::min(levels, cQLFileFinder::kMaxDepth)) << levels;
    }
}

TEST(cQLDriveListTest, ListsTheDrivesWithTheirKinds) {
    TempFolder folder;
    host::SetDriveRoot('Q', folder.Path().string());
    host::SetDriveRoot('r', (folder.Path() / "missing").string());
    std::list<cQLString> roots{cQLString("stale")};
    std::list<uint32_t> kinds{99};
    ASSERT_TRUE(GetDriveList(roots, kinds));
    const std::vector<std::string> names = Strings(roots);
    const std::vector<uint32_t> kindList(kinds.begin(), kinds.end());
    ASSERT_EQ(names.size(), kindList.size());
    // The lists run in parallel, so a root's position gives its kind. 100 marks a root that is not
    // listed and differs from the leftover 99.
    auto kindOf = [&](const std::string& root) {
        const auto at = std::find(names.begin(), names.end(), root);
        return at == names.end() ? 100u : kindList[at - names.begin()];
    };
    EXPECT_EQ(names.front(), "c:\\");
    EXPECT_EQ(kindOf("c:\\"), kDriveFixed);
    // The drive was set as Q but is listed in lower case.
    EXPECT_EQ(kindOf("q:\\"), kDriveFixed);
    EXPECT_EQ(kindOf("r:\\"), kDriveOther) << "a root that does not exist";
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    host::SetDriveRoot('q', "/");
    host::SetDriveRoot('r', "/");
}

}  // namespace

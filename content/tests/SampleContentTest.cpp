// The sample content built into the data folder, read through the game's own resource classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/tests/ContentFolder.h"
#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/ResFile.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/FolderScanner.h"

namespace {

// Opens the sample resource files by paths relative to the current folder and compares their
// contents with fixed expectations. Paths go in as length-prefixed strings through PPath, and
// strings come back through Strings, which walks a set from 1 to Count(), or through PText. The
// global file is read from the data folder itself, while the object and scanning tests must first
// step into the search-path folder. A failed load is reported by Strings without stopping the
// test.
std::vector<std::string> Strings(iResFile& file, int16_t id) {
    StringSet set;
    EXPECT_EQ(set.Load(&file, id), 0) << id;
    std::vector<std::string> out;
    for (int16_t i = 1; i <= set.Count(); ++i) {
        out.emplace_back(set.GetStringPtr(i));
    }
    return out;
}

// The first byte is the length and no terminator is needed: a 6 followed by "Energy" gives those
// six characters.
std::string PText(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Builds the length-prefixed form of a path: "Global" becomes a 6 and then six letters, with the
// remaining bytes left unset. The text must not exceed 255 bytes, because the length is one byte
// and the array has room for only 255 after it.
struct PPath {
    uint8_t bytes[256];
    explicit PPath(const std::string& text) {
        bytes[0] = static_cast<uint8_t>(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
};

// Files are opened relative to the data folder, as the game does; the search-path samples lie in its
// SearchPath/ (its own Objects/ is the game's object folder).
class SampleContentTest : public ::testing::Test {
protected:
    // Listings are cached by relative folder: a change of the current folder must drop them.
    void EnterSearchPath() {
        // The step is relative, so it works once per test, from the data folder; a second call
        // would look for a SearchPath inside SearchPath.
        std::filesystem::current_path("SearchPath");
        host::ForgetDirectoryListings();
    }

    ContentFolder contentFolder;
};

TEST_F(SampleContentTest, GlobalStringSetsInEveryLayout) {
    ResFile global;
    ASSERT_EQ(global.OpenPath(PPath("Global").bytes), 0);
    ASSERT_EQ(global.CountMembers(), 1);
    EXPECT_EQ(Strings(global, 128).size(), 8u);
    EXPECT_EQ(Strings(global, 129), (std::vector<std::string>{"Sit", "Call the neighbour's dog", "o Watch TV o"}));
    EXPECT_EQ(Strings(global, 130), (std::vector<std::string>{"Welcome to Tovis!", "Really delete this house?", "",
                                                              "The family is hungry."}));
    EXPECT_EQ(Strings(global, 131), (std::vector<std::string>{"Maple Street", "Oak Avenue", "Lake Shore"}));
    uint8_t text[256];
    global.GetIndString(text, 128, 5);
    EXPECT_EQ(PText(text), "Energy");
}

TEST_F(SampleContentTest, ObjectsAreFoundOverTheSearchPathWhateverTheirCase) {
    EnterSearchPath();
    const SearchPath path("Objects; MoreObjects");
    ASSERT_TRUE(path.IsValid());
    FileCatalog catalog;
    ASSERT_EQ(GetFileTypeRegistry().Scan(catalog, path, FourCC("iff")), 0);
    std::vector<std::string> names;
    for (auto it = catalog.Begin(); it != catalog.End(); ++it) {
        names.push_back(it->GetDirectory() + it->GetName());
    }
    // Only the chair and the rug are catalogued, in search-path order, in lower case and without
    // extension. The lamp and the table are ".dir" folders, not "iff" files, yet they open by base
    // name below.
    EXPECT_EQ(names, (std::vector<std::string>{"./Objects/chair", "./MoreObjects/rug"}));

    const struct {
        const char* base;
        int16_t id;
        std::vector<std::string> strings;
    } objects[] = {
        {"Objects/chair", 128, {"Dining Chair", "A plain wooden chair for four legs' worth of comfort."}},
        {"Objects/chair", 129, {"Sit", "Move", "Sell"}},
        {"Objects/LAMP", 128, {"Floor Lamp", "Brightens up any room."}},
        {"Objects/lamp", 129, {"Turn On", "Turn Off"}},
        {"MoreObjects/rug", 128, {"Round Rug", "Soft underfoot o washable"}},
        {"MoreObjects/table", 128, {"Coffee Table"}},
    };
    for (const auto& o : objects) {
        ObjResFile file;
        ASSERT_EQ(file.OpenPath(PPath(o.base).bytes), 0) << o.base;
        EXPECT_EQ(Strings(file, o.id), o.strings) << o.base << " " << o.id;
    }
}

TEST_F(SampleContentTest, ScanningFindsTheNestedFolders) {
    EnterSearchPath();
    struct Collector : FolderScanner {
        std::vector<std::string> files;
        void FoundFile(ConstPStr path) override { files.push_back(PText(path)); }
    };
    Collector scan;
    EXPECT_EQ(scan.Scan("Objects/", 1), 0);
    EXPECT_EQ(scan.Scan("MoreObjects/", 1), 0);
    // Sorting makes the comparison independent of the order in which the scan reports files; byte
    // order puts "MoreObjects/" before "Objects/".
    std::sort(scan.files.begin(), scan.files.end());
    EXPECT_EQ(scan.files, (std::vector<std::string>{
                              "MoreObjects/Rug.IFF",
                              "MoreObjects/Table.Dir\\#128#TableNames.str",
                              "MoreObjects/Table.Dir\\Legs\\Wood\\#131#Grain.cst",
                              "Objects/Chair.iff",
                              "Objects/Lamp.dir\\#128#LampNames.STR",
                              "Objects/Lamp.dir\\#129#LampLabels.CST",
                              "Objects/Lamp.dir\\Shades\\#130#ShadeColours.CST",
                          }));
}

}  // namespace

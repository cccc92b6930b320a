/*
 * Looks files up by type, name and number along an ordered list of directories. SearchPath splits
 * a semicolon-separated text into directories, FourCC turns a type code into an extension, and
 * FileTypeRegistry uses both to fill a FileCatalog or to open one LocatedFile. The early tests
 * work on text alone; the FileTypeRegistryTest fixture then builds two real directories whose
 * files overlap in number and differ in letter case.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/SearchPath.h"

namespace {

std::vector<std::string> Directories(const SearchPath& path) {
    return std::vector<std::string>(path.Begin(), path.End());
}

// Makes the parent directories first, then drops the cached listings so that the next search sees
// the new file.
void Touch(const std::filesystem::path& path, const std::string& content = "x") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    host::ForgetDirectoryListings();
}

std::string ReadAllOf(LocatedFile& file) {
    std::string text(static_cast<size_t>(file.GetSize()), '\0');
    file.GetStream()->read(text.data(), file.GetSize());
    return text;
}

TEST(SearchPathTest, ParsesAndNormalisesComponents) {
    // Blanks after a semicolon go, backslashes become slashes and a closing slash is added.
    // Relative parts get "./" in front; a drive letter or leading slash prevents that. An empty
    // part before a semicolon stays as an empty directory, yet an empty text gives no directories
    // at all.
    const struct {
        const char* text;
        std::vector<std::string> directories;
    } cases[] = {
        {"Meshes; ../Meshes", {"./Meshes/", "./../Meshes/"}},
        {";data", {"", "./data/"}},
        {"C:\\Game\\Data", {"C:/Game/Data/"}},
        {"//server/share", {"//server/share/"}},
        {".hidden;  sub\\dir/", {"./.hidden/", "./sub/dir/"}},
        {"/usr/share/tovis", {"/usr/share/tovis/"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Directories(SearchPath(c.text)), c.directories) << c.text;
    }
}

TEST(SearchPathTest, ComponentsPastTwelveAreIgnored) {
    std::string text;
    // Builds d0;d1; and so on up to d19. The first twelve are kept, so index 11 is the last one
    // and holds d11.
    for (int i = 0; i < 20; ++i) {
        text += i > 0 ? ";d" : "d";
        text += std::to_string(i);
    }
    const SearchPath path(text);
    ASSERT_EQ(path.Count(), SearchPath::kMaxDirectories);
    EXPECT_EQ(path[11], "./d11/");
    const SearchPath copy = path;
    EXPECT_EQ(Directories(copy), Directories(path));
}

TEST(SearchPathTest, FourCCCodesAndExtensions) {
    // Codes are kept left-aligned with zero bytes at the low end. "bmp" fills the top three bytes,
    // and a number with leading zero bytes is shifted up until its top byte is used, as 0x4142
    // becomes 0x41420000.
    EXPECT_EQ(FourCC("bmp").GetValue(), 0x626D7000u);
    EXPECT_EQ(FourCC(0x00435354u).GetValue(), 0x43535400u);
    EXPECT_EQ(FourCC(0x41u).GetValue(), 0x41000000u);
    EXPECT_EQ(FourCC(0x4142u).GetValue(), 0x41420000u);
    EXPECT_EQ(FourCC(0x42484156u).GetValue(), 0x42484156u);
    const struct {
        FourCC code;
        const char* extension;
    } cases[] = {{FourCC("bmp"), ".bmp"}, {FourCC("****"), ".*"}, {FourCC("BHAV"), ".BHA"}, {FourCC("a"), ".a"}};
    // An extension takes at most three characters of the code, so BHAV gives .BHA, and a code of
    // four asterisks shrinks to the single wildcard.
    for (const auto& c : cases) {
        std::string text = "x";
        c.code.AppendExtension(text);
        EXPECT_EQ(text, std::string("x") + c.extension);
    }
    EXPECT_LT(FourCC("AAAA"), FourCC("AAAB"));
}

TEST(SearchPathTest, FileNumbersAreParsedWithinTheName) {
    // A number counts when digits alone stand between two # marks and fit in 32 bits. 123456789012
    // is too large and 1a is not all digits, so neither gives a number, but the marked prefix is
    // still stripped. "#12" lacks the second mark and stays whole. The name ends at the first dot,
    // so "##x.y.z" leaves "x".
    const struct {
        const char* name;
        uint32_t number;
        const char* stripped;
    } cases[] = {
        {"#12#Chair.BHA", 12, "Chair"},    {"Chair.BHA", kNoFileNumber, "Chair"},
        {"#12", kNoFileNumber, "#12"},     {"#123456789012#x.BHA", kNoFileNumber, "x"},
        {"#1a#x.BHA", kNoFileNumber, "x"}, {"##x.y.z", kNoFileNumber, "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTypeRegistry::ParseFileNumber(c.name), c.number) << c.name;
        std::string s = c.name;
        FileTypeRegistry::StripFileNumber(s);
        EXPECT_EQ(s, c.stripped) << c.name;
    }
    const FileCatalogEntry entry("./d/", "#12#Chair.BHA", FourCC("BHAV"));
    // The entry stores the name in lower case, and the full name puts the number back in front of
    // it.
    EXPECT_EQ(entry.GetName(), "chair");
    EXPECT_EQ(entry.GetNumber(), 12u);
    EXPECT_EQ(entry.GetFullName(), "#12#chair");
}

class FileTypeRegistryTest : public ::testing::Test {
protected:
    TempFolder folder;
    FileTypeRegistry registry;
    std::string first = (folder.Path() / "First").string();
    std::string second = (folder.Path() / "second").string();
    // Members are initialised in the order they are declared, so the path has to follow the two
    // strings it is built from. First is searched before second.
    SearchPath path{first + ";" + second};

    // Both directories hold a number 12 under different names, and the extension appears in both
    // letter cases. notes.txt is of another type, and dir.BHA is a directory that must not pass
    // for a file.
    void SetUp() override {
        Touch(folder.Path() / "First" / "#12#Ottoman.BHA", "first 12");
        Touch(folder.Path() / "First" / "plain.bha", "plain");
        Touch(folder.Path() / "First" / "notes.txt");
        Touch(folder.Path() / "second" / "#12#Chair.BHA", "second 12");
        Touch(folder.Path() / "second" / "#13#Chair.bha", "second 13");
        Touch(folder.Path() / "second" / "#7#Lamp.BHA", "lamp");
        std::filesystem::create_directories(folder.Path() / "second" / "dir.BHA");
        host::ForgetDirectoryListings();
    }
};

TEST_F(FileTypeRegistryTest, ScanCataloguesNumberedAndUnnumberedFilesSkippingDuplicates) {
    FileCatalog catalog;
    ASSERT_EQ(registry.Scan(catalog, path, FourCC("BHAV")), 0);
    std::vector<std::string> names;
    for (auto it = catalog.Begin(); it != catalog.End(); ++it) {
        names.push_back(it->GetFullName());
    }
    // #12#Chair in the second directory is kept: only name and number together make a duplicate.
    std::sort(names.begin(), names.end());
    // The names are sorted before this comparison, so the order in which the directories were read
    // does not matter.
    EXPECT_EQ(names, (std::vector<std::string>{"#12#chair", "#12#ottoman", "#13#chair", "#7#lamp", "plain"}));
    // Letter case is ignored here: LAMP with number 7 equals the entry already made from
    // #7#Lamp.BHA.
    EXPECT_EQ(catalog.AddEntry(second + "/", "#7#LAMP.BHA", FourCC("BHAV")), kFileDuplicateEntry);
}

TEST_F(FileTypeRegistryTest, FindsByNumberInSearchOrderAndByNameIgnoringCase) {
    LocatedFile file;
    // Number 13 exists in the second directory alone, with a lower-case .bha, so the search must
    // move on past First and ignore case in the extension.
    ASSERT_EQ(registry.FindFileByNumber(file, path, FourCC("BHAV"), 13), 0);
    EXPECT_EQ(file.GetName(), "Chair");
    EXPECT_EQ(file.GetNumber(), 13u);
    EXPECT_EQ(ReadAllOf(file), "second 13");
    // The first directory wins when both have the number.
    ASSERT_EQ(registry.FindFileByNumber(file, path, FourCC("BHAV"), 12), 0);
    EXPECT_EQ(ReadAllOf(file), "first 12");
    ASSERT_EQ(registry.FindFile(file, path, FourCC("BHAV"), "lamp"), 0);
    // A search by name reports "lamp", not the "Lamp" on disk, whereas the search by number above
    // gave "Chair" as the file spells it.
    EXPECT_EQ(file.GetName(), "lamp");
    EXPECT_EQ(file.GetNumber(), 7u);
    EXPECT_EQ(ReadAllOf(file), "lamp");
    ASSERT_EQ(registry.FindFile(file, path, FourCC("BHAV"), "PLAIN"), 0);
    EXPECT_EQ(file.GetNumber(), kNoFileNumber);
    EXPECT_EQ(registry.FindFileByNumber(file, path, FourCC("BHAV"), 99), kFileNotFound);
    EXPECT_EQ(registry.FindFile(file, path, FourCC("BHAV"), "dir"), kFileNotFound);
    // The same object held a found file earlier; a failed search must leave it without a stream.
    EXPECT_EQ(file.GetStream(), nullptr);
}

TEST_F(FileTypeRegistryTest, RegisteredTypesSearchTheirCodes) {
    const FourCC mesh("MESH");
    // Extensions can be added once the type is registered, and registering it a second time fails
    // without losing the two already added.
    EXPECT_EQ(registry.AddExtension(mesh, FourCC("txt")), kFileTypeNotRegistered);
    EXPECT_EQ(registry.RegisterType(mesh), 0);
    EXPECT_EQ(registry.AddExtension(mesh, FourCC("txt")), 0);
    EXPECT_EQ(registry.AddExtension(mesh, mesh), 0);
    EXPECT_EQ(registry.RegisterType(mesh), kFileTypeAlreadyRegistered);
    EXPECT_EQ(registry.GetExtensions(mesh).size(), 2u);
    LocatedFile file;
    EXPECT_EQ(registry.FindFile(file, path, mesh, "notes"), 0);
    // The result carries the code that matched, txt, rather than the MESH type that was searched
    // for.
    EXPECT_EQ(file.GetType(), FourCC("txt"));
    FileCatalog catalog;
    ASSERT_EQ(registry.Scan(catalog, path, mesh), 0);
    EXPECT_EQ(catalog.Count(), 1);
}

TEST_F(FileTypeRegistryTest, ValidityAndExtensionsOverTheDirectories) {
    EXPECT_TRUE(path.IsValid());
    // One missing directory is enough to make the whole path invalid.
    EXPECT_FALSE(SearchPath(first + ";" + (folder.Path() / "missing").string()).IsValid());
    std::vector<FourCC> extensions;
    EXPECT_EQ(path.ListExtensions(extensions), 0);
    // Unlike the lookups, this list tells letter case apart, so BHA and bha both appear, while an
    // extension found in several files is listed once.
    EXPECT_EQ(extensions, (std::vector<FourCC>{FourCC("BHA"), FourCC("txt"), FourCC("bha")}));
    EXPECT_EQ(path.ListExtensions(extensions), 5);
}

}  // namespace

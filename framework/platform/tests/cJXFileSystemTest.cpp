/*
 * Checks how the path of the running program is split into drive, folder, name, extension and ini
 * path, and how the data and plug-in folders are then found. Each file system test first gives the
 * host a pretended executable path, which need not exist, and only then constructs a cJXFileSystem
 * to question. Where the ini file matters, it is written to a temporary folder before that. The
 * last test calls the joining rule for relative folders directly and needs no program path.
 */
#include "framework/platform/cJXFileSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/platform/QLUtility.h"
#include "framework/platform/cQLIniFile.h"
#include "host/Host.h"
#include "host/testing/TempFolder.h"

namespace {

class cJXFileSystemTest : public ::testing::Test {
protected:
    // The executable path belongs to the host and outlives a test, so it is put back after each
    // one, also after a failed one. Otherwise the next test would start with this test's path.
    ~cJXFileSystemTest() override { host::SetExecutablePath("tovis"); }
};

// The results are compared with EXPECT_STREQ, which tells null from empty, so a part that is
// absent must come back as "" and not as null.
struct SplitCase {
    const char* module;
    const char* drive;
    const char* folder;
    const char* name;
    const char* extension;
    const char* iniPath;
};

TEST_F(cJXFileSystemTest, SplitsTheModulePath) {
    // A share path has no drive, and its folder keeps the server and share. The third path has a
    // dot in a folder name: the extension may only be sought after the last separator, or
    // ".games/tovis" would be taken for one. Without an extension, ".ini" is simply added to the
    // name.
    const SplitCase cases[] = {
        {"D:\\Games\\Tovis.exe", "D:", "D:\\Games\\", "Tovis", ".exe", "D:\\Games\\Tovis.ini"},
        {"\\\\server\\share\\Tovis.exe", "", "\\\\server\\share\\", "Tovis", ".exe", "\\\\server\\share\\Tovis.ini"},
        {"/opt/my.games/tovis", "", "/opt/my.games/", "tovis", "", "/opt/my.games/tovis.ini"},
    };
    for (const SplitCase& c : cases) {
        host::SetExecutablePath(c.module);
        cJXFileSystem fileSystem;
        EXPECT_STREQ(fileSystem.GetAppDrive(), c.drive) << c.module;
        EXPECT_STREQ(fileSystem.GetAppFolder(), c.folder) << c.module;
        EXPECT_STREQ(fileSystem.GetAppName(), c.name) << c.module;
        EXPECT_STREQ(fileSystem.GetAppExtension(), c.extension) << c.module;
        EXPECT_STREQ(fileSystem.GetAppIniPath(), c.iniPath) << c.module;
    }
}

// A program folder longer than the classic path limit: the folder is found whole, not cut at 259
// characters (which named another folder and looked for the ini file there).
TEST_F(cJXFileSystemTest, AProgramInstalledDeepFindsItsOwnFolder) {
    // The folder is 7 + 200 + 1 + 200 + 1 = 409 characters long. It is never created, as only the
    // text of the path is tested.
    const std::string folder = "/games/" + std::string(200, 'a') + "/" + std::string(200, 'b') + "/";
    host::SetExecutablePath(folder + "tovis");
    cJXFileSystem fileSystem;
    EXPECT_EQ(fileSystem.GetAppFolder(), folder);
    EXPECT_EQ(std::string(fileSystem.GetAppIniPath()), folder + "tovis.ini");
}

TEST_F(cJXFileSystemTest, FoldersDefaultToTheProgramFolderWithoutADirectoriesSection) {
    TempFolder folder;
    // The Data key stands in another section, so a lookup that ignored sections would return
    // /elsewhere. The unnamed stream closes at the end of the statement, which puts the text on
    // disk before anything reads it.
    std::ofstream(folder.File("Tovis.ini")) << "[Other]\nData=/elsewhere\n";
    host::SetExecutablePath(folder.File("tovis"));
    cJXFileSystem fileSystem;
    const std::string programFolder = folder.Path().string() + "/";
    EXPECT_EQ(fileSystem.GetAppFolder(), programFolder);
    EXPECT_EQ(fileSystem.GetDataFolder(), programFolder);
    EXPECT_EQ(fileSystem.GetPlugInFolder(), programFolder);
}

TEST_F(cJXFileSystemTest, ReadsTheFoldersOnceFromTheIniFileFoundWithoutRegardToCase) {
    TempFolder folder;
    const std::string stuff = folder.Path().string() + "/Stuff";
    std::filesystem::create_directory(stuff);
    std::ofstream(stuff + "/Resources.ini") << "[Files]\nMain=objects.iff\n";
    std::ofstream(folder.File("Tovis.ini")) << "[Directories]\nData=" << stuff << "\nPlugIn=\n";
    // The build names the program "tovis"; its ini file is "Tovis.ini".
    host::SetExecutablePath(folder.File("tovis"));
    cJXFileSystem fileSystem;
    // The reported path is built from the program's name and keeps its lower case, even though the
    // file on disk is spelled "Tovis.ini".
    EXPECT_EQ(std::string(fileSystem.GetAppIniPath()), folder.File("tovis.ini"));
    EXPECT_EQ(fileSystem.GetDataFolder(), stuff) << "used exactly as written";
    EXPECT_EQ(fileSystem.GetPlugInFolder(), folder.Path().string() + "/") << "an empty value is no value";

    // A folder without its final separator still reaches the files in it.
    cQLIniFile resources(JoinPath(fileSystem.GetDataFolder(), "resources.ini"));
    cQLString value;
    EXPECT_TRUE(resources.GetValue("Files", "Main", value));
    EXPECT_EQ(std::string(value), "objects.iff");

    // Both keys now name other folders, yet the same object must repeat its first answers. That
    // includes the plug-in folder, which came from the default and not from a value.
    std::ofstream(folder.File("Tovis.ini")) << "[Directories]\nData=/changed\nPlugIn=/changed\n";
    EXPECT_EQ(fileSystem.GetDataFolder(), stuff);
    EXPECT_EQ(fileSystem.GetPlugInFolder(), folder.Path().string() + "/");
}

// A copied or moved build carries its ini file along: relative folders are read beside the ini file, so
// the copy uses its own data, while a folder written with its whole path is used as it stands.
TEST_F(cJXFileSystemTest, RelativeFoldersLieBesideTheIniFile) {
    TempFolder original;
    TempFolder copy;
    // Both folders hold the same ini text and only the copy is made the running program, so a path
    // under the original would show that the wrong base was used.
    for (TempFolder* folder : {&original, &copy}) {
        std::filesystem::create_directory(folder->Path() / "data");
        std::ofstream(folder->File("Tovis.ini")) << "[Directories]\nData=data/\nPlugIn=./PlugIn/\n";
    }
    host::SetExecutablePath(copy.File("tovis"));
    cJXFileSystem fileSystem;
    EXPECT_EQ(std::string(fileSystem.GetDataFolder()), copy.Path().string() + "/data/");
    EXPECT_EQ(std::string(fileSystem.GetPlugInFolder()), copy.Path().string() + "/PlugIn/");
}

// The first argument ends with a separator and is put directly before a relative value. An empty
// value stays empty, a leading "./" is dropped, and "../" is kept unresolved. A leading slash, a
// leading backslash or a drive letter marks a whole path, which is returned unchanged.
TEST(FolderBesideIniTest, JoinsOnlyRelativeFolders) {
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"data/", "/opt/tovis/data/"},
        {"./data", "/opt/tovis/data"},
        {"../shared/data/", "/opt/tovis/../shared/data/"},
        {"/srv/data/", "/srv/data/"},
        {"\\server\\data\\", "\\server\\data\\"},
        {"C:\\Tovis\\Data\\", "C:\\Tovis\\Data\\"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FolderBesideIni("/opt/tovis/", c.value).GetCString(), c.expected) << c.value;
}

}  // namespace

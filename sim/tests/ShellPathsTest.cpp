// The shell names, and where the house finds the shell's files: the installed paths, else the current
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/object/ObjectModule.h"

namespace {

// Checks the table of shell names and then the path lookup built on it. The name tests cover both
// ends of the table and the two copying forms. The path tests ask the default lookup first, then
// install a recording one that sends a new House to a temporary folder. The installed lookup is
// shared global state, so it is put in place and taken out by the recorder's lifetime.
TEST(ShellNamesTest, NamesCopiesAndValues) {
    EXPECT_STREQ(ShellNameCString(11), "RORADEZU");
    EXPECT_STREQ(ShellNameCString(18), "Lights/");
    EXPECT_EQ(ShellNameCString(19), nullptr);
    EXPECT_EQ(ShellNameCString(-1), nullptr);
    char buffer[5];
    // Five bytes leave room for four characters and the terminator, so the name is cut to "Soun";
    // index 40 has no name and gives an empty string.
    CopyShellNameCString(14, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Soun");
    CopyShellNameCString(40, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");
    const ShellNameString first = ShellName(5);
    const ShellNameString second = ShellName(6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.text + 1), first.text[0]), "Global/");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.text + 1), second.text[0]), "Objects/");
    EXPECT_EQ(ShellName(99).text[0], 0);
}

TEST(ShellPathsTest, WithoutAGameWorldTheFilesLieInTheCurrentFolder) {
    // Folder index -1 means no folder in front of the file name.
    EXPECT_EQ(GetShellPaths().ShellPath(-1, kShellObjectErrors), "ObjectError.rsrc");
    EXPECT_EQ(GetShellPaths().ShellPath(kShellSounds, 7), "Sounds/ObjectError.rsrc");
}

// Installed while it lives: records the shell files asked for and places them in its own folder.
class RecordingShellPaths : public ShellPaths {
public:
    explicit RecordingShellPaths(std::filesystem::path folder) : folder_(std::move(folder)) { SetShellPaths(this); }
    ~RecordingShellPaths() override { SetShellPaths(nullptr); }

    std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const override {
        asked.emplace_back(folderIndex, fileIndex);
        // The folder index is recorded but left out of the path, so one flat folder serves each
        // request.
        return (folder_ / ShellNameCString(fileIndex)).string();
    }
    std::string ShellFile(const char* file) const override { return (folder_ / file).string(); }

    mutable std::vector<std::pair<int16_t, int16_t>> asked;

private:
    std::filesystem::path folder_;
};

TEST(ShellPathsTest, TheHouseLoadsItsObjectsFromTheShellFiles) {
    TempFolder folder;
    IFFResFile errors;
    ASSERT_EQ(errors.Open((folder.Path() / "ObjectError.rsrc.iff").string().c_str(), 1), 0);
    ASSERT_EQ(errors.Close(), 0);
    // Declared before the house, so it is destroyed after it and stays installed for the house's
    // whole life.
    RecordingShellPaths paths(folder.Path());
    House house;
    house.Create();
    EXPECT_EQ(paths.asked, (std::vector<std::pair<int16_t, int16_t>>{
                               {-1, kShellGlobalFolder}, {-1, kShellObjectErrors}, {-1, kShellObjectFolder}}));
    EXPECT_NE(house.GetObjectModule()->GetErrorFile(), nullptr);
}

}  // namespace

// Every kind of message that names a file or folder shows the name as it is on disk: its UTF-8 letters as
// letters, and each byte that is not UTF-8 and each control character as "\xNN", so that the name printed
// is the name to look for, and no byte of it reaches the terminal as a command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game/app/cTovisApp.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "host/SystemText.h"
#include "host/testing/OddNames.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/House.h"
#include "sim/house/Neighborhood.h"

namespace {

namespace fs = std::filesystem;

// The problems reported from `first` on, as printed.
std::string PrintedSince(size_t first) {
    const std::vector<std::string> all = host::ReportedProblems();
    std::string text;
    for (size_t n = first; n < all.size(); ++n)
        text += PrintedMessage(all[n]) + "\n";
    return text;
}

// The game's name of a path on disk.
std::string Game(const fs::path& path) {
    return host::GameText(path.string());
}

// One kind of message: made about a file in `folder` (which exists, named oddly), it returns what is printed;
// `says` is the text that must be in it, `folder` standing for the folder as shown.
struct Kind {
    const char* what;
    std::function<std::string(const fs::path& folder)> message;
    std::string says;
};

const Kind kKinds[] = {
    {"load: a damaged neighbourhood",
     [](const fs::path& folder) {
         std::ofstream(folder / "Neighborhood.iff", std::ios::binary) << "not a resource file at all";
         const size_t first = host::ReportedProblems().size();
         Neighborhood neighborhood;
         (void)neighborhood.Open(Game(folder / "Neighborhood.iff").c_str());
         return PrintedSince(first);
     },
     "neighbourhood \"{}/Neighborhood.iff\""},
    {"damage: a resource file whose last chunk is cut short",
     [](const fs::path& folder) {
         {
             Neighborhood neighborhood;
             EXPECT_EQ(neighborhood.Open(Game(folder / "Cut.iff").c_str()), 0);
             EXPECT_EQ(neighborhood.Save(1), 0);
         }
         // A chunk's header cut short at the end: the file opens without it, and the damage is said.
         std::ofstream(folder / "Cut.iff", std::ios::binary | std::ios::app) << "STR#\x01";
         host::ForgetDirectoryListings();
         const size_t first = host::ReportedProblems().size();
         IFFResFile file;
         (void)file.Open(Game(folder / "Cut.iff").c_str(), 0);
         (void)file.Close();
         return PrintedSince(first);
     },
     "resource file \"{}/Cut.iff\": "},
    {"ini: a Data value that names no data folder",
     [](const fs::path& folder) {
         return PrintedMessage(
             cTovisApp::NoDataFolderText(Game(folder.parent_path() / "Tovis.ini"), "data", Game(folder) + "\\"));
     },
     "names the folder \"{}/\", which holds no resources.ini"},
    {"ini: the Data value as written",
     [](const fs::path& folder) {
         // The value's own bytes, as the ini file holds them, not the code page's letters for them.
         return PrintedMessage(cTovisApp::NoDataFolderText(Game(folder.parent_path() / "Tovis.ini"), folder.string(),
                                                           Game(folder) + "\\"));
     },
     "the value Data of [Directories], \"{}\", names the folder"},
    {"save: a house not saved",
     [](const fs::path& folder) {
         Neighborhood neighborhood;
         EXPECT_EQ(neighborhood.Open(Game(folder / "Neighborhood.iff").c_str()), 0);
         House house;
         EXPECT_NE(house.Save(&neighborhood, 5, 19), 0);
         return PrintedMessage(house.GetSaveFailure());
     },
     "The house is not saved, nor its family: \"{}/House05.iff\""},
};

TEST(NamesInMessagesTest, EveryKindOfMessageShowsANameAsItIsOnDisk) {
    for (const Kind& kind : kKinds) {
        for (const OddName& name : kOddNames) {
            SCOPED_TRACE(std::string(kind.what) + ", " + name.what);
            TempFolder temp;
            const fs::path folder = temp.Path() / name.onDisk;
            fs::create_directory(folder);
            host::ForgetDirectoryListings();
            const std::string printed = kind.message(folder);
            std::string says = kind.says;
            says.replace(says.find("{}"), 2, temp.Path().string() + "/" + name.shown);
            EXPECT_NE(printed.find(says), std::string::npos) << printed;
            // Nothing of the name reaches the terminal raw.
            EXPECT_EQ(printed.find_first_of(kOddNameRawBytes), std::string::npos) << printed;
        }
    }
}

}  // namespace

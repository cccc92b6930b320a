// The editor's windows and alerts show a file's name as every message does (host::ShownName): as it is on
// disk, each byte that is not UTF-8 and each control character as "\xNN", so that the name shown is the
// file's and no byte of it reaches the terminal raw when a headless run prints its boxes.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "editor/base/GameFiles.h"
#include "editor/browsers/ResFileRecord.h"
#include "editor/dialogs/UnwrittenEdit.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "host/Files.h"
#include "host/SystemText.h"
#include "host/testing/OddNames.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"

namespace {

namespace fs = std::filesystem;

using NamesInEditorMessagesTest = EditorDialogTest;

// One kind of message about `file` (read-only, at `path`, named oddly); `says` must be in what is printed,
// "{}" standing for the name as shown and "{dir}" for its folder.
struct Kind {
    const char* what;
    std::function<std::string(iResFile* file, const fs::path& path, DialogDriver& driver)> message;
    const char* says;
};

TEST_F(NamesInEditorMessagesTest, EveryKindOfEditorMessageShowsAFileNameAsItIsOnDisk) {
    const Kind kinds[] = {
        {"the resource browser's name of a file",
         [](iResFile* file, const fs::path&, DialogDriver&) {
             return std::string("[") + MakeResFileRecord(file).shortName + "]";
         },
         "[{}.iff]"},
        {"the resource browser's path of a file",
         [](iResFile* file, const fs::path&, DialogDriver&) {
             return std::string("[") + MakeResFileRecord(file).name + "]";
         },
         "{dir}/{}.iff]"},
        {"an edit its file does not take",
         [](iResFile* file, const fs::path&, DialogDriver&) { return WhyNotWritten(file); }, "\"{}.iff\" is read-only"},
        {"a listing that cannot be made",
         [](iResFile*, const fs::path& path, DialogDriver& driver) {
             // Below a file: it cannot be made, and the alert names it.
             driver.Record({kControlMessage});
             driver.Next({ClickOn(kControlOk)});
             AlertCannotCreate(host::GameText((path / "listing.txt").string()));
             return driver.ShownText(driver.Started().size() - 1, kControlMessage);
         },
         "Cannot create the file \"{dir}/{}.iff/listing.txt\""},
    };
    for (const Kind& kind : kinds) {
        for (const OddName& name : kOddNames) {
            SCOPED_TRACE(std::string(kind.what) + ", " + name.what);
            TempFolder temp;
            const fs::path path = temp.Path() / (name.onDisk + ".iff");
            {
                // Made under a plain name, then named by its bytes: the game itself would make the UTF-8 name.
                IFFResFile made;
                const std::basic_string<uint8_t> plain = P((temp.Path() / "plain.iff").string());
                ASSERT_EQ(made.Create(plain.c_str()), 0);
                ASSERT_EQ(made.OpenPath(plain.c_str()), 0);
                ASSERT_EQ(made.Close(), 0);
                fs::rename(temp.Path() / "plain.iff", path);
            }
            host::ForgetDirectoryListings();
            IFFResFile file;
            ASSERT_EQ(file.OpenReadOnly(P(host::GameText(path.string())).c_str()), 0);
            const std::string printed = PrintedMessage(kind.message(&file, path, driver));
            std::string says = kind.says;
            says.replace(says.find("{}"), 2, name.shown);
            if (says.find("{dir}") != std::string::npos)
                says.replace(says.find("{dir}"), 5, temp.Path().string());
            EXPECT_NE(printed.find(says), std::string::npos) << printed;
            // Nothing of the name reaches the terminal raw.
            EXPECT_EQ(printed.find_first_of(kOddNameRawBytes), std::string::npos) << printed;
            (void)file.Close();
        }
    }
}

}  // namespace

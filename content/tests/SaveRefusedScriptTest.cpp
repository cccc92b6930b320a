// A save refused by either file of the house, through the built program headless (save-refused.input):
// the one box the player sees names the file at fault and why, says that neither the house nor its
// family was saved, and nothing else is said about the save; both files stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/InputScript.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(SaveRefusedScript, TheBoxSaysWhichFileRefusedAndThatNeitherWasSaved) {
    namespace fs = std::filesystem;
    const struct Case {
        const char* what;
        const char* file;
        std::function<void(const fs::path&)> make;
        std::string reason;
    } cases[] = {
        {"a folder left at the house's new name", "House02.iff.new",
         [](const fs::path& file) { fs::create_directory(file); },
         "the path is a folder where the save writes its new file first; move it away or delete it, and save "
         "again"},
        {"a read-only families file", "Families.iff",
         [](const fs::path& file) { fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove); },
         "the file is read-only"},
    };
    const std::vector<host::InputEvent> events = ScriptEvents("save-refused");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder program;
        const std::string house = ReadFile(program.Data() / "House02.iff");
        const std::string families = ReadFile(program.Data() / "Families.iff");
        c.make(program.Data() / c.file);
        ASSERT_EQ(program.RunScript(ScriptPath("save-refused"), events.back().frame + 1), 0) << program.Errors();
        EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
        const std::string told = "Error: The house is not saved, nor its family: \"" +
                                 (program.Data() / c.file).string() + "\": " + c.reason + ".";
        // Said on standard error as the problem and as the box, and nothing more of the save.
        EXPECT_EQ(Count(program.Errors(), told), 1u) << program.Errors();
        EXPECT_EQ(Count(program.Errors(), "saved"), 2u) << program.Errors();
        EXPECT_EQ(ReadFile(program.Data() / "House02.iff"), house);
        EXPECT_EQ(ReadFile(program.Data() / "Families.iff"), families);
        for (const char* shot : {"save-refused.png", "save-refused-closed.png"})
            EXPECT_TRUE(fs::exists(program.Data() / shot)) << shot;
    }
}

}  // namespace

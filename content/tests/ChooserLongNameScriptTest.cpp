// A name typed in the file chooser that the system would refuse as too long in UTF-8 is refused by the
// chooser itself, headless through the built program: the box names the limit in bytes and the name's
// own length in letters and bytes, once, and nothing is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"

namespace {

TEST(ChooserLongNameScript, ANameOverTheSystemsLimitIsRefusedInTheChooser) {
    const std::vector<host::InputEvent> events = ScriptEvents("chooser-long-name");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("chooser-long-name"), events.back().frame + 10), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    const std::string said =
        "The name is too long: it has 122 letters, which take 264 bytes on disk, and a name may "
        "take at most 255 bytes.";
    std::string output = program.Output();
    std::erase(output, '\n');
    const size_t at = output.find(said);
    EXPECT_NE(at, std::string::npos) << program.Output();
    EXPECT_EQ(output.find(said, at + 1), std::string::npos) << program.Output();
    for (const auto& entry : std::filesystem::directory_iterator(program.Data()))
        EXPECT_NE(entry.path().extension(), ".zrp") << entry.path();
    for (const char* shot : {"chooser-long-name-refused.png", "chooser-long-name-stays.png"})
        EXPECT_TRUE(std::filesystem::exists(program.Data() / shot)) << shot;
}

}  // namespace

// The object browser in the running game, headless, through the built program: Window > New Object
// Browser lists the objects, the "People" filter narrows the list and widens it again, New Object
// Instance places one more clock in the house (saved on the way out), Alt+N renames the clock's
// definition in its file (OK) and leaves it (Escape), and the desktop's picture at the end (the browser
// on the renamed clock) matches the stored one. Set TOVIS_UPDATE_GOLDEN=1 to store the picture anew.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/ScriptedProgram.h"
#include "host/EditorDesktop.h"

namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "editor-browser-editor.png";
// The clock's GUID as the house file stores it (native order).
constexpr uint32_t kClockGuid = 0x54560001;

size_t CountOf(const std::string& bytes, const std::string& pattern) {
    size_t count = 0;
    for (size_t at = bytes.find(pattern); at != std::string::npos; at = bytes.find(pattern, at + 1))
        ++count;
    return count;
}

size_t ClocksIn(const std::string& house) {
    return CountOf(house, std::string(reinterpret_cast<const char*>(&kClockGuid), sizeof kClockGuid));
}

TEST(EditorBrowserScript, TheBrowserFiltersPlacesAClockAndRenamesItsDefinition) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-browser");
    ProgramFolder program;
    const size_t clocksBefore = ClocksIn(ReadFile(program.Data() / "House02.iff"));
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-browser").string() + "' --frames " +
                          std::to_string(events.back().frame + 10) + " --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    EXPECT_NE(program.Errors().find("Save: Do you want to save the game?"), std::string::npos) << program.Errors();

    // The sample house has one clock; every saved clock names its GUID as often, so two clocks name it
    // twice as often.
    ASSERT_GT(clocksBefore, 0u);
    EXPECT_EQ(ClocksIn(ReadFile(program.Data() / "House02.iff")), 2 * clocksBefore);
    const std::string clockFile = ReadFile(program.Data() / "Objects" / "Clock.iff");
    EXPECT_NE(clockFile.find("Clock Renamed"), std::string::npos);
    EXPECT_EQ(clockFile.find("Never"), std::string::npos);

    const std::string desktop = ReadFile(program.Data() / host::EditorScreenshotPath("end.png"));
    ASSERT_FALSE(desktop.empty());
    bool stored = false;
    EXPECT_TRUE(MatchesGolden(desktop, kGolden, &stored)) << "the editor's desktop differs from " << kGolden;
    if (stored)
        GTEST_SKIP() << "stored " << kGolden;
}

}  // namespace

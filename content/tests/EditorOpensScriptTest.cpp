// The behaviour editor in the running game, headless, through the built program: the editor's desktop
// is written beside the game's picture, Save All Behaviors writes the listing to the typed file, Set
// House Name renames the house (OK) and leaves it (Escape), and the desktop's picture at the end matches
// the stored one. Set TOVIS_UPDATE_GOLDEN=1 to store the picture anew.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/ScriptedProgram.h"
#include "host/EditorDesktop.h"

namespace {

const std::filesystem::path kGolden = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden" / "editor-opens-editor.png";

TEST(EditorOpensScript, TheEditorSavesTheListingRenamesTheHouseAndDrawsItsDesktop) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-opens");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-opens").string() + "' --frames " +
                          std::to_string(events.back().frame + 10) + " --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    // The listing: each object file's name, then one line per node of its trees.
    const std::string listing = ReadFile(program.Data() / "editor-opens-listing.txt");
    ASSERT_FALSE(listing.empty());
    EXPECT_EQ(listing.rfind("Person\n04096.000  prim ", 0), 0u) << listing.substr(0, 80);
    EXPECT_NE(listing.find("\n\n"), std::string::npos);

    // OK renamed the house; Escape left the second answer out.
    EXPECT_NE(program.Output().find("\"Sample House Renamed\""), std::string::npos) << program.Output();
    EXPECT_EQ(program.Output().find("Never"), std::string::npos);

    const std::string desktop = ReadFile(program.Data() / host::EditorScreenshotPath("end.png"));
    ASSERT_FALSE(desktop.empty());
    bool stored = false;
    EXPECT_TRUE(MatchesGolden(desktop, kGolden, &stored)) << "the editor's desktop differs from " << kGolden;
    if (stored)
        GTEST_SKIP() << "stored " << kGolden;
}

}  // namespace

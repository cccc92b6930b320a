// The behaviour editor in the running game, headless, through the built program: the editor's desktop
// is written beside the game's picture, Save All Behaviors writes the listing to the typed file, Set
// House Name renames the house (OK) and leaves it (Escape), and the desktop's pictures (the splash, the
// Window menu open, the end) match the stored ones. Set TOVIS_UPDATE_GOLDEN=1 to store them anew.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "host/EditorDesktop.h"

namespace {

const std::filesystem::path kGoldens = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";
const std::filesystem::path kGolden = kGoldens / "editor-opens-editor.png";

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

    // The desktop with the splash, with the Window menu open, with an alert, and at the end.
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>> pictures = {
        {program.Data() / "editor-opens-splash.png", kGoldens / "editor-opens-splash.png"},
        {program.Data() / "editor-opens-window-menu.png", kGoldens / "editor-opens-window-menu.png"},
        {program.Data() / "editor-opens-alert.png", kGoldens / "editor-opens-alert.png"},
        {program.Data() / host::EditorScreenshotPath("end.png"), kGolden},
    };
    const bool update = std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr;
    for (const auto& [taken, golden] : pictures) {
        const std::string picture = ReadFile(taken);
        ASSERT_FALSE(picture.empty()) << taken;
        if (update)
            std::ofstream(golden, std::ios::binary) << picture;
        else
            EXPECT_TRUE(picture == ReadFile(golden)) << "the editor's desktop differs from " << golden;
    }
    if (update)
        GTEST_SKIP() << "stored the pictures in " << kGoldens;
}

}  // namespace

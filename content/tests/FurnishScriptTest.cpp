// furnish.input buys a kitchen chair from the catalogue and places it, sets a window and a door into the
// sample house's outer wall with the build tabs, and quits with a save: the room looks as the golden
// picture shows (the view above the control panel, whose clock runs on), and the saved house keeps the
// three new objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"
#include "game/panels/cWinCPanel.h"
#include "game/tests/FramePicture.h"
#include "host/InputScript.h"

namespace {

// The GUIDs of the kitchen chair, the sash window and the panel door, as the house file stores them
// (native order).
bool HoldsGuid(const std::string& bytes, uint32_t guid) {
    const std::string pattern(reinterpret_cast<const char*>(&guid), sizeof(guid));
    return bytes.find(pattern) != std::string::npos;
}

TEST(FurnishScript, TheChairTheWindowAndTheDoorAreShownAndSaved) {
    const std::vector<host::InputEvent> events = ScriptEvents("furnish");
    ProgramFolder program;
    const std::string houseBefore = ReadFile(program.Data() / "House02.iff");
    for (const uint32_t guid : {0x545600A5u, 0x2256BA70u, 0x545600A1u})
        ASSERT_FALSE(HoldsGuid(houseBefore, guid)) << std::hex << guid;
    ASSERT_EQ(program.RunScript(ScriptPath("furnish"), events.back().frame + 1), 0) << program.Errors();
    EXPECT_NE(program.Errors().find("Save: Do you want to save the game?"), std::string::npos) << program.Errors();
    const std::string houseAfter = ReadFile(program.Data() / "House02.iff");
    // The chair, the window's front part and the door's front part are among the saved objects.
    for (const uint32_t guid : {0x545600A5u, 0x545600A3u, 0x545600A1u})
        EXPECT_TRUE(HoldsGuid(houseAfter, guid)) << std::hex << guid;

    Frame shown;
    ASSERT_TRUE(ReadPng((program.Data() / "furnish.png").string(), &shown));
    const std::string goldenPath = std::string(TOVIS_INPUT_SCRIPTS) + "data/furnish.png";
    // TOVIS_WRITE_FRAME=folder/ keeps the picture there, to replace the golden one when the look changes.
    if (const char* out = std::getenv("TOVIS_WRITE_FRAME"))
        std::filesystem::copy_file(program.Data() / "furnish.png", std::string(out) + "furnish.png",
                                   std::filesystem::copy_options::overwrite_existing);
    Frame golden;
    ASSERT_TRUE(ReadPng(goldenPath, &golden)) << goldenPath;
    ASSERT_EQ(shown.width, golden.width);
    ASSERT_EQ(shown.height, golden.height);
    CopyRows(golden, &shown, shown.height - cWinCPanel::kHeight);
    const FrameDifference difference = CompareFrames(shown, golden);
    EXPECT_EQ(difference.count, 0u) << "first at " << difference.firstX << "," << difference.firstY;
}

}  // namespace

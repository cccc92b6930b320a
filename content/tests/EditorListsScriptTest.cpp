// The keys and the wheel of the editor's lists and of an open drop-down in the running game's editor,
// headless, through the built program: the object browser picks by End and by letters and scrolls by
// the wheel, the tree editor's catalogue drop-down scrolls by the wheel, moves by End and Up, closes
// by Escape choosing nothing and chooses by a letter and Enter, and the resource browser's End picks the
// last file with its resources shown below. Each picture matches the stored one; TOVIS_UPDATE_GOLDEN=1
// stores them anew.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"

namespace {

TEST(EditorListsScript, KeysAndTheWheelMoveTheListsAndTheOpenDropDown) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-lists");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-lists").string() + "' --frames " +
                          std::to_string(events.back().frame + 10)),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    for (const char* shot :
         {"editor-lists-browser.png", "editor-lists-drop-down-wheel.png", "editor-lists-drop-down-keys.png",
          "editor-lists-drop-down-chosen.png", "editor-lists-files-end.png", "editor-lists-files.png"})
        ExpectShotMatchesGolden(program.Data() / shot, shot);
}

}  // namespace

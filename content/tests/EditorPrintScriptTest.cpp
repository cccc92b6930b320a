// Printing from the behaviour editor in the running game, headless, through the built program: Ctrl+P
// shows the print dialog over the kept choices, the resolution typed as 150 writes the view's page as a
// PNG file of a Letter page less margins at that resolution, and Print Preview shows the page. The
// desktop with the print dialog and with the preview match the stored pictures. Set
// TOVIS_UPDATE_GOLDEN=1 to store them anew.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/tests/ScriptedProgram.h"

namespace {

const std::filesystem::path kGoldens = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";

TEST(EditorPrintScript, TheViewPrintsAsAPngPageAndThePrintDialogAndPreviewShow) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-print");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-print").string() + "' --frames " +
                          std::to_string(events.back().frame + 10)),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    // 8 x 10.5 inches at 150 dots per inch, one bit a dot.
    const std::string page = ReadFile(program.Data() / "print-1.png");
    ASSERT_GE(page.size(), 25u);
    const auto word = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(page[at])) << 24 |
               static_cast<uint32_t>(static_cast<uint8_t>(page[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(page[at + 2])) << 8 | static_cast<uint8_t>(page[at + 3]);
    };
    EXPECT_EQ(word(16), 1200u);
    EXPECT_EQ(word(20), 1575u);
    EXPECT_EQ(page[24], 1);
    EXPECT_FALSE(std::filesystem::exists(program.Data() / "print-2.png"));

    bool stored = false;
    for (const char* name : {"editor-print-dialog.png", "editor-print-preview.png"}) {
        const std::string picture = ReadFile(program.Data() / name);
        ASSERT_FALSE(picture.empty()) << name;
        EXPECT_TRUE(MatchesGolden(picture, kGoldens / name, &stored)) << "the editor's desktop differs from " << name;
    }
    if (stored)
        GTEST_SKIP() << "stored the pictures in " << kGoldens;
}

}  // namespace

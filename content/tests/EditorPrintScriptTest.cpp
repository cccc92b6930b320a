// Printing from the behaviour editor in the running game, headless, through the built program: Ctrl+P
// shows the print dialog over the kept choices, the resolution typed as 150 writes the view as PNG
// pages of a Letter page less margins at that resolution (two: the list scaled to the page's width),
// and Print Preview shows the first page. The desktop with the print dialog and with the preview match
// the stored pictures. Set TOVIS_UPDATE_GOLDEN=1 to store them anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "host/testing/PngHeader.h"

namespace {

TEST(EditorPrintScript, TheViewPrintsAsAPngPageAndThePrintDialogAndPreviewShow) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-print");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-print").string() + "' --frames " +
                          std::to_string(events.back().frame + 10)),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    // 8 x 10.5 inches at 150 dots per inch, one bit a dot.
    EXPECT_EQ(ReadPngHeader((program.Data() / "print-1.png").string()), (PngHeaderFields{1200, 1575, 1}));
    // The sample's list, scaled to the page's width, takes two pages.
    EXPECT_EQ(ReadPngHeader((program.Data() / "print-2.png").string()), (PngHeaderFields{1200, 1575, 1}));
    EXPECT_FALSE(std::filesystem::exists(program.Data() / "print-3.png"));

    for (const char* name : {"editor-print-dialog.png", "editor-print-preview.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
}

}  // namespace

// The tree-table editor in the running game, headless, through the built program: Window > New Object
// Browser, the clock, Edit Tree Table; a motive value typed, the table applied and saved, the window
// closed and opened again. The clock's file holds the new value and still names the table; the desktop's
// picture at the end (the window opened again on the saved table) matches the stored one
// (TOVIS_WRITE_FRAME names a folder to write it to, to store it anew).
#include <gtest/gtest.h>

#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "host/EditorDesktop.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/tree/TreeTable.h"

namespace {

TEST(EditorTablesScript, TheClocksTreeTableIsEditedAppliedSavedAndOpenedAgain) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-tables");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-tables").string() + "' --frames " +
                          std::to_string(events.back().frame + 10) + " --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    IFFResFile clock;
    uint8_t path[256];
    CopyCStrToPStr255((program.Data() / "Objects" / "Clock.iff").string().c_str(), path);
    ASSERT_EQ(clock.OpenPath(path), 0);
    TreeTable table(kObjectTreeTableValues);
    ASSERT_EQ(table.Load(&clock, 128, 0), 0);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetEntry(0)->GetMotive(0), 25);  // typed
    EXPECT_EQ(table.GetEntry(0)->GetMotive(5), 1);   // as it was
    EXPECT_EQ(table.GetEntry(0)->actionTree, 4097);
    MacHandle* definition = clock.GetResource(TypeCode("OBJD"), 128, nullptr);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(ObjectDefinitionData(definition).GetWord(ObjectDefinitionData::kTreeTableId), 128);
    EXPECT_EQ(clock.FreeResource(definition), 0);
    EXPECT_EQ(clock.Close(), 0);

    ExpectShotMatchesGolden(program.Data() / host::EditorScreenshotPath("end.png"), "editor-tables-editor.png");
}

}  // namespace

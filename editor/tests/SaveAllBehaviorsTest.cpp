// Save All Behaviors: a listing file that cannot be made writes nothing and names the file in an alert;
// one that can is written (here without object definitions: empty).
#include "editor/app/CMainFrame.h"

#include <filesystem>

#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "host/testing/TempFolder.h"

namespace {

using SaveAllBehaviorsTest = EditorDialogTest;

TEST_F(SaveAllBehaviorsTest, AFileInAMissingFolderIsNamedInAnAlertAndNothingIsWritten) {
    TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    const std::string missing = (folder / "missing" / "trees.txt").string();
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    EXPECT_FALSE(CMainFrame::WriteAllBehaviors(missing, false, false));
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage), "Cannot create the file \"" + missing + "\".");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

    const std::string written = (folder / "trees.txt").string();
    EXPECT_TRUE(CMainFrame::WriteAllBehaviors(written, true, true));
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(driver.Started().size(), 1u);
}

}  // namespace

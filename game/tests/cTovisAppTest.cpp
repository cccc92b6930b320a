#include "game/cTovisApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/cJXFrameWorkW95.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/platform/JXBMPResource.h"
#include "host/Host.h"

namespace {

class TovisAppTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        // The built program beside its "Tovis.ini", which names the sample data folder.
        host::SetExecutablePath(std::string(TOVIS_DATA_FOLDER) + "../tovis");
        gFrameWork = CreateFrameWork();
    }
    void TearDown() override {
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        host::SetExecutablePath("");
        GfxTest::TearDown();
    }
};

TEST_F(TovisAppTest, StartUpCompilesTheDataFolderTablesAndBitmapsLoadById) {
    {
        cTovisApp app("Tovis.exe");
        EXPECT_TRUE(app.PreStartUp());
        ASSERT_NE(app.GetResMgr(), nullptr);
        EXPECT_EQ(GetAppResMgr(), app.GetResMgr());
        EXPECT_GT(app.GetResMgr()->GetEntryCount(), 0u);

        cJXBMP* raw = nullptr;
        ASSERT_TRUE(LoadBMPResource(20001, &raw, kJXColor565));
        std::unique_ptr<cJXBMP> bitmap(raw);
        EXPECT_GT(bitmap->GetWidth(), 0);
    }
    // The manager goes with the application.
    EXPECT_EQ(GetAppResMgr(), nullptr);
}

TEST_F(TovisAppTest, InstallModeMakesNoResourceManager) {
    gFrameWork->InstallCmdLine(cQLCmdLine("-Install"));
    cTovisApp app("Tovis.exe");
    EXPECT_TRUE(app.PreStartUp());
    EXPECT_EQ(app.GetResMgr(), nullptr);
}

}  // namespace

// The game starts in the sample neighbourhood's first house, names it when it ends, and leaving the
// house (command 248) saves it through the house's own save, with the view's record.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/AppEntry.h"
#include "game/app/cTovisApp.h"
#include "game/shell/GameShell.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/tests/ProgramCopy.h"
#include "host/Headless.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/save/ReconRecord.h"
#include "sim/tree/CommandCodes.h"

namespace {

constexpr int64_t kFrames = 60;

struct Seen {
    int32_t houseNumber = -1;
    int32_t ticks = -1;
    int32_t familyMembers = -1;
    size_t people = 0;
};
Seen gSeen;

// The game, leaving its house as it shuts down (while the house still stands).
class LeavingApp : public cTovisApp {
public:
    LeavingApp() : cTovisApp("Tovis.exe") {}
    bool Shutdown() override {
        GameShell* shell = GameShell::GetInstance();
        if (shell != nullptr && shell->GetHouse() != nullptr && shell->GetHouse()->IsCreated()) {
            House* house = shell->GetHouse();
            gSeen.houseNumber = GetHouseNumber();
            gSeen.people = house->GetObjectModule()->GetPeople().size();
            gSeen.familyMembers = house->GetFamily()->CountMembers();
            DoCommand(kCmdSaveAndLeave, 0);
            gSeen.ticks = house->GetSimulator()->GetTickCount();
        }
        return cTovisApp::Shutdown();
    }
};

class FirstHouseTest : public HeadlessProgramTest {
protected:
    void SetUp() override {
        gAppFactoryHook = []() -> cJXApp* { return new LeavingApp(); };
        gAppDestroyHook = AppDestroy;
        HeadlessProgramTest::SetUp();
    }
    void TearDown() override {
        HeadlessProgramTest::TearDown();
        gAppFactoryHook = AppFactory;
    }
};

TEST_F(FirstHouseTest, TheGameStartsInTheFirstHouseAndLeavingSavesIt) {
    ProgramCopy program;
    Restart(kFrames);
    gSeen = Seen{};
    RecordHouseReached("");
    ASSERT_EQ(FrameworkMain(cQLCmdLine("")), 0);
    EXPECT_EQ(host::headless::MessageBoxes().size(), 0u);

    EXPECT_EQ(gSeen.houseNumber, 2);
    const std::string reached = GetHouseReached();
    EXPECT_EQ(reached.rfind("2 \"Sample House\" (", 0), 0u) << reached;
    EXPECT_NE(reached.find("House02.iff)"), std::string::npos) << reached;
    ASSERT_GT(gSeen.people, 0u);
    EXPECT_EQ(gSeen.familyMembers, static_cast<int32_t>(gSeen.people));

    // The house file now holds what the game ran to, and the view's own record beside the house's.
    IFFResFile file;
    ASSERT_EQ(file.Open((program.Data() / "House02.iff").string().c_str(), 0), 0);
    cSimulator saved;
    ASSERT_EQ(LoadReconFromResFile(saved, &file, 1, nullptr), 0);
    EXPECT_GT(saved.GetTickCount(), 0);
    EXPECT_EQ(saved.GetTickCount(), gSeen.ticks);
    for (int16_t id : {0, 1}) {
        MacHandle* record = file.GetResource(House::kTypeTag, id, nullptr);
        EXPECT_NE(record, nullptr) << "'HOUS' " << id;
        if (record != nullptr) {
            EXPECT_EQ(file.FreeResource(record), 0);
        }
    }
    EXPECT_EQ(file.Close(), 0);
}

}  // namespace

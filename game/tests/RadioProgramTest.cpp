// The radio in a whole headless run of the game: the sample stations play unless the command line
// turns the radio off, and the station is written into the settings record at exit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/AppEntry.h"
#include "game/app/cTovisApp.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/tests/ProgramCopy.h"
#include "host/Headless.h"

namespace {

constexpr int64_t kFrames = 60;

struct RadioReached {
    bool on = false;
    std::string station;
};
RadioReached gReached;

// Notes the radio's state before the application goes.
void DestroyNotingTheRadio(cJXApp* app) {
    auto* game = static_cast<cTovisApp*>(app);
    gReached.on = game->GetRadio()->IsOn();
    gReached.station = reinterpret_cast<const char*>(game->GetSettings()->head);
    AppDestroy(app);
}

class RadioProgramTest : public HeadlessProgramTest {
protected:
    void SetUp() override {
        gAppFactoryHook = AppFactory;
        gAppDestroyHook = DestroyNotingTheRadio;
        HeadlessProgramTest::SetUp();
    }
    void TearDown() override {
        HeadlessProgramTest::TearDown();
        gAppDestroyHook = AppDestroy;
    }
};

TEST_F(RadioProgramTest, TheCommandLineTurnsTheRadioOnOrOffAndTheStationIsKeptAtExit) {
    const struct {
        const char* commandLine;
        bool on;
    } cases[] = {{"", true}, {"-radio:on", true}, {"-radio:off", false}};
    for (const auto& c : cases) {
        ProgramCopy program;
        Restart(kFrames);
        gReached = RadioReached{};
        EXPECT_EQ(FrameworkMain(cQLCmdLine(c.commandLine)), 0);
        EXPECT_EQ(gReached.on, c.on) << c.commandLine;
        EXPECT_TRUE(gReached.station == "TUNE" || gReached.station == "REED") << gReached.station;
    }
}

}  // namespace

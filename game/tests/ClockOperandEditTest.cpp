// A node edited in its primitive dialog and saved changes what the object does: in a copy of the data,
// the sample clock's test for the full hour ("minute == literal 0") gets the literal 30 typed into the
// Expression dialog; with the tree saved, the clock strikes (counts in data word 10) at half past, also
// once the game has started again on the same data.
#include <gtest/gtest.h>

#include "anim/person/cXPerson.h"
#include "editor/app/EditorInGame.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/primitives/EditNodeOperands.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/DialogDriver.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "game/tests/ProgramCopy.h"
#include "game/tests/SampleClock.h"
#include "host/Headless.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

namespace {

constexpr int16_t kClockMain = 4096;
constexpr int16_t kFullHourNode = 13;  // global:5 (minute) == literal 0
constexpr int16_t kStrikes = 10;

class DialogViewer : public RecordingViewer {
public:
    bool EditNodeParameters(Behavior* behavior, int16_t opcode, int16_t operands[4], bool wasDefault,
                            bool editable) override {
        return EditNodeOperands(behavior, opcode, operands, wasDefault, editable);
    }
};

class ClockOperandEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        gWinMgr->ResetState();
        ASSERT_EQ(StartEditorInGame(), 0);
        SetRandomSeed(63);
        cXPerson::InstallMaker();
    }
    void TearDown() override {
        house.Destroy();
        UnloadObjectDefinitions();  // the next test reads its own copy
        StopEditorInGame();
        gWinMgr->ResetState();
        host::headless::Reset();
    }

    cXObject* LoadClock() { return LoadSampleClock(house); }

    // Ticks until the clock strikes (within two game hours); the minute it struck at, or -1.
    int16_t NextStrike(cXObject* clock) {
        const int16_t before = clock->GetData(kStrikes);
        for (int32_t tick = 0; tick < 30000; ++tick) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            if (clock->GetData(kStrikes) != before)
                return house.GetSimulator()->GetGlobal(kGlobalMinute);
        }
        return -1;
    }

    ProgramCopy program;
    House house;
    DialogViewer viewer;
    DialogDriver driver;
};

TEST_F(ClockOperandEditTest, TheClockStrikesAtHalfPastOnceItsLiteralIsEditedAndSaved) {
    cXObject* clock = LoadClock();
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(NextStrike(clock), 0);

    TreeDiagram diagram(clock->GetDefinition()->GetBehavior(), &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(kClockMain, false));
    TreeDiagramBox* fullHour = diagram.GetNodeBox(kFullHourNode);
    ASSERT_EQ(fullHour->operands[1], 0) << fullHour->nodeText;
    driver.Next({TypeInto(kControlPrimRhsData, "30"), ClickOn(kControlOk)});
    fullHour->EditNode();
    EXPECT_EQ(fullHour->operands[1], 30);
    ASSERT_TRUE(diagram.SaveTree());

    EXPECT_EQ(NextStrike(clock), 30);
    EXPECT_EQ(NextStrike(clock), 30);

    // The saved file keeps it: a game started again on the same data strikes at half past too.
    house.Destroy();
    UnloadObjectDefinitions();
    clock = LoadClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(NextStrike(clock), 30);
}

}  // namespace

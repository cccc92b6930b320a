// A tree saved from its diagram runs at once: in a copy of the data, the sample clock counts the minutes
// it sees in data word 6 by a literal 1; saved with 5 instead, the clock counts by 5 from its next
// minute.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim/cXPerson.h"
#include "editor/diagrams/TreeDiagram.h"
#include "game/tests/ProgramCopy.h"
#include "game/tests/SampleClock.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/Behavior.h"

namespace {

constexpr int16_t kClockMain = 4096;
constexpr int16_t kCountMinuteNode = 9;  // data:6 += literal:1
constexpr int16_t kMinutesSeen = 6;

class NoViewer : public cTreeViewer {
public:
    void WillChange(TreeDiagram*) override {}
    void TakeOldViewRect(int16_t, int16_t, int16_t, int16_t) override {}
    void EmptyHook() override {}
    void OpenCalledTree(Behavior*, int16_t) override {}
    void DiagramChanged(TreeDiagram*) override {}
    void EndDrawing() override {}
    void BeginDrawing() override {}
    void RedrawNow() override {}
    bool AutoScroll(int32_t, int32_t, int32_t*, int32_t*) override { return false; }
    bool EditNodeParameters(Behavior*, int16_t, int16_t*, bool, bool) override { return false; }
    void BreakpointToggled() override {}
};

std::vector<std::string> gAlerts;

class TreeSaveLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAlerts.clear();
        SetShowAlertHook([](const uint8_t* message) {
            gAlerts.emplace_back(reinterpret_cast<const char*>(message + 1), message[0]);
        });
        SetRandomSeed(61);
        cXPerson::InstallMaker();
    }
    void TearDown() override {
        house.Destroy();
        UnloadObjectDefinitions();  // the next test reads its own copy
        SetShowAlertHook(nullptr);
    }

    cXObject* LoadClock() { return LoadSampleClock(house); }

    // Ticks until the clock's count of minutes changes; the change.
    int16_t NextMinute(cXObject* clock) {
        const int16_t before = clock->GetData(kMinutesSeen);
        for (int32_t tick = 0; tick < 200; ++tick) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            if (clock->GetData(kMinutesSeen) != before)
                return static_cast<int16_t>(clock->GetData(kMinutesSeen) - before);
        }
        return 0;
    }

    ProgramCopy program;
    House house;
    NoViewer viewer;
};

TEST_F(TreeSaveLiveTest, ASavedLiteralChangesTheClocksDataWordAtItsNextTicks) {
    cXObject* clock = LoadClock();
    ASSERT_NE(clock, nullptr);
    NextMinute(clock);  // the first look only remembers the time
    ASSERT_EQ(NextMinute(clock), 1);

    TreeDiagram diagram(clock->GetDefinition()->GetBehavior(), &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(kClockMain, false));
    ASSERT_TRUE(diagram.CanEdit());
    TreeDiagramBox* count = diagram.GetNodeBox(kCountMinuteNode);
    ASSERT_EQ(count->operands[1], 1) << count->nodeText;
    count->operands[1] = 5;
    ASSERT_TRUE(diagram.SaveTree());
    EXPECT_EQ(NextMinute(clock), 5);
    EXPECT_EQ(NextMinute(clock), 5);
    EXPECT_TRUE(gAlerts.empty());
}

}  // namespace

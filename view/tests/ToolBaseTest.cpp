// The tool base: the cost accumulator against the household's funds, the four tool sounds each held to
// once per interval of the frame clock, the default name, and the world cursor put back on activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resfile/timing/FrameClock.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectSounds.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/cTool.h"

namespace {

// Exercises the behaviour cTool gives every tool, through a subclass that supplies nothing but an
// id. The tool reaches the simulator, the sound player and the frame clock through globals, so the
// fixture swaps in its own before each test and puts the old ones back afterwards. Tests then set
// funds or time, call the tool and look at the funds, the recorded wave names or the cursor
// requests.
class PlainTool : public cTool {
public:
    explicit PlainTool(int16_t id) : id_(id) {}
    int16_t GetToolId() const override { return id_; }

private:
    int16_t id_;
};

// Notes the waves played by name.
class RecordedSounds : public ObjectSounds {
public:
    int16_t PlayById(iResFile*, int32_t, bool, int32_t, int32_t) override { return 0; }
    void StopByOwner(int32_t) override {}
    // The names are kept in order of arrival, so a test can tell silence from a sound and one
    // sound from another.
    int16_t PlayByName(const char* name) override {
        played.emplace_back(name);
        return 1;
    }
    std::vector<std::string> played;
};

class ToolBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The house has to be created before its simulator can be handed out as the current one.
        house.Create();
        savedSimulator = gCurrentSimulator;
        gCurrentSimulator = house.GetSimulator();
        SetObjectSounds(&sounds);
        savedClock = gFrameClock;
        // A fresh clock keeps times from earlier tests out of the sound intervals. The large limit
        // lets a jump such as 1000 to 1400 ms count in full.
        gFrameClock = FrameClock{};
        gFrameClock.SetMaxDelta(1u << 30);
    }
    void TearDown() override {
        // The player is a member of the fixture, so the global pointer must be cleared before it
        // goes away.
        SetObjectSounds(nullptr);
        gCurrentSimulator = savedSimulator;
        gFrameClock = savedClock;
    }
    // The frame clock at `ms`.
    static void ClockAt(uint32_t ms) { gFrameClock.Update(ms); }

    House house;
    RecordedSounds sounds;
    PlainTool tool{17};
    cSimulator* savedSimulator = nullptr;
    FrameClock savedClock;
};

TEST_F(ToolBaseTest, TheAccumulatorWeighsCostsAgainstFundsAndPaysOnCommit) {
    cSimulator& simulator = *house.GetSimulator();
    simulator.SetFunds(1000);
    tool.AddPendingCost(900);
    // 900 pending plus 100 is exactly the 1000 in hand, which still counts as affordable; one more
    // does not.
    EXPECT_TRUE(tool.CanAfford(100));
    EXPECT_FALSE(tool.CanAfford(101));
    EXPECT_FALSE(tool.CanAfford(0x7FFFFFFF));  // no wrap into an affordable sum
    tool.RemovePendingCost(1000);              // a removal refunds more than was spent
    EXPECT_EQ(tool.GetPendingCost(), -100);
    // Committing subtracts the pending sum, so -100 raises the funds from 1000 to 1100. The sum
    // then returns to 0, or the next commit would charge it again.
    tool.CommitCost();
    EXPECT_EQ(simulator.GetFunds(), 1100);
    EXPECT_EQ(tool.GetPendingCost(), 0);
    tool.AddPendingCost(250);
    tool.CommitCost();
    EXPECT_EQ(simulator.GetFunds(), 850);
}

TEST_F(ToolBaseTest, EachSoundStartsAtMostOncePerIntervalOnItsOwn) {
    struct Step {
        uint32_t at;
        void (cTool::*play)();
        const char* heard;  // null: nothing plays
    };
    // More than 400 ms must pass: denied.wav from 1000 is silent at 1400 and heard at 1401. The
    // silent try at 1400 does not restart the wait. The cash sound plays at 1400 because each
    // sound has its own time.
    const Step steps[] = {
        {1000, &cTool::PlayDeniedSound, "denied.wav"},
        {1400, &cTool::PlayDeniedSound, nullptr},  // 400 ms on: not yet
        {1400, &cTool::PlayCashSound, "cashreg.wav"},
        {1401, &cTool::PlayDeniedSound, "denied.wav"},
        {1401, &cTool::PlayExplodeSound, "explode.wav"},
        {1402, &cTool::PlayExplodeSound, nullptr},
        {1402, &cTool::PlayJackhammerSound, "jackhammer.wav"},
        {1802, &cTool::PlayJackhammerSound, nullptr},
        {1803, &cTool::PlayJackhammerSound, "jackhammer.wav"},
    };
    for (const Step& step : steps) {
        sounds.played.clear();
        ClockAt(step.at);
        (tool.*step.play)();
        const std::vector<std::string> expected =
            step.heard != nullptr ? std::vector<std::string>{step.heard} : std::vector<std::string>{};
        EXPECT_EQ(sounds.played, expected) << step.at;
    }
    // Another tool keeps its own times.
    PlainTool other(3);
    sounds.played.clear();
    // The clock still stands at 1803, when the first tool played this very sound; a shared time
    // would keep the second tool silent.
    other.PlayJackhammerSound();
    EXPECT_EQ(sounds.played, std::vector<std::string>{"jackhammer.wav"});
}

TEST_F(ToolBaseTest, TheDefaultsNameTheToolAndAnswerNothing) {
    char buffer[256];
    const uint8_t* name = tool.GetName(buffer);
    // The name is a Pascal string: the first byte holds the length, here 10, and the text follows
    // without needing a final zero. It is written into the caller's buffer, which is also what
    // comes back.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name) + 1, name[0]), "Tool #(17)");
    EXPECT_EQ(static_cast<const void*>(name), static_cast<const void*>(buffer));
    EXPECT_EQ(tool.GetCode(), kToolCodeDefault);
    EXPECT_EQ(tool.ChangesHouse(), 0);
    EXPECT_FALSE(tool.KeyDown('M', 0));
    EXPECT_FALSE(tool.KeyUp('M', 0));
    EXPECT_FALSE(tool.CharTyped('m', 0));
    EXPECT_FALSE(tool.GetCursorText(buffer, sizeof(buffer)));
    EXPECT_FALSE(tool.IsOverBudget());
}

class RecordingCursorTarget : public ToolCursorTarget {
public:
    void SetToolCursor(int32_t cursorId) override { asked.push_back(cursorId); }
    std::vector<int32_t> asked;
};

TEST_F(ToolBaseTest, ActivatingPutsTheWorldCursorBack) {
    RecordingCursorTarget target;
    ToolCursorTarget::Install(&target);
    SetCurrentTool(&tool);
    SetCurrentTool(nullptr);
    // With the target taken out, the second activation has nobody to tell. The single 0 in the
    // list therefore comes from the first round, and clearing the tool added nothing.
    ToolCursorTarget::Uninstall(&target);
    SetCurrentTool(&tool);
    SetCurrentTool(nullptr);
    EXPECT_EQ(target.asked, std::vector<int32_t>{0});
}

}  // namespace

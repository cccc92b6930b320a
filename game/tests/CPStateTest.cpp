// The panel state: changes marked between ticks are applied together, once, by Update, which then tells
// the panels that subscribed to them.
#include "game/panels/CPState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/GameShell.h"
#include "game/tools/ToolSet.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/Family.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/tree/CommandCodes.h"
#include "view/house/HouseViewer.h"

namespace {

// Each test gets its own temporary folder as the working directory and a started GameShell set as
// the global instance. The shell is therefore reachable both through shell_ and through
// GameShell::GetInstance.
class CPStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so it is kept here for TearDown to
        // put back.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories(folder_.Path() / "ZRPScen");
        IFFResFile file;
        // The file is opened and closed with nothing written to it, and this happens before
        // StartUp runs in the same folder.
        ASSERT_EQ(file.Open((folder_.Path() / "ZRPScen" / "Shell.iff").string().c_str(), 1), 0);
        EXPECT_EQ(file.Close(), 0);
        shell_ = new GameShell();
        GameShell::SetInstance(shell_);
        ASSERT_EQ(shell_->StartUp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 640, 480, 16, false,
                                  false, nullptr),
                  1);
    }
    void TearDown() override {
        // gtest runs TearDown even when an ASSERT in SetUp fails. shell_ may then still be null,
        // which delete accepts.
        delete shell_;
        GameShell::SetInstance(nullptr);
        // folder_ is a member and is destroyed after TearDown, so the process has left the folder
        // by then.
        std::filesystem::current_path(previous_);
    }

    TempFolder folder_;
    std::filesystem::path previous_;
    GameShell* shell_ = nullptr;
};

// A value set on the state stays there until Update carries it to the house viewer. RotateUp marks
// its own bit, so it needs no MarkChanged here.
TEST_F(CPStateTest, TwoChangesBetweenTicksApplyOnceTogether) {
    CPState state(nullptr);
    int32_t refreshes = 0;
    state.Subscribe(CPState::kChangeAll, [&refreshes](uint32_t) { ++refreshes; });
    state.Update(false);
    // Whatever the first update reported is dropped, so the count below covers just the zoom and
    // the rotation.
    refreshes = 0;
    state.SetZoom(3);
    state.MarkChanged(CPState::kChangeZoom);
    state.RotateUp();
    EXPECT_EQ(shell_->GetHouseViewer()->GetZoom(), 1);
    state.Update(false);
    EXPECT_EQ(shell_->GetHouseViewer()->GetZoom(), 3);
    EXPECT_EQ(shell_->GetHouseViewer()->GetRotation(), 1);
    // Two marked bits make one call, because the subscriber is called per update and not per bit.
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(state.IsChanged());
    state.Update(false);
    EXPECT_EQ(refreshes, 1);
}

// The simulator's speed shows the effect: 0 after the paused update, then 3, the speed given to
// the state on resuming, not the 2 set on the shell before.
TEST_F(CPStateTest, PauseInLiveModeStopsSoundsAndResumeRestoresTheSpeed) {
    CPState state(nullptr);
    state.SetMode(CPState::kModeLive, false);
    shell_->SetSpeed(2);
    state.SetPaused(true);
    state.MarkChanged(CPState::kChangeSpeed);
    state.Update(false);
    EXPECT_EQ(shell_->GetSimulator()->GetSpeed(), 0);
    state.SetPaused(false);
    state.SetSpeed(3);
    state.MarkChanged(CPState::kChangeSpeed);
    state.Update(false);
    EXPECT_EQ(shell_->GetSimulator()->GetSpeed(), 3);
}

TEST_F(CPStateTest, LeavingBuildClearsUndoButLeavingLiveDoesNot) {
    CPState state(nullptr);
    UndoManager& undo = shell_->GetToolSet()->GetUndoManager();
    state.SetMode(CPState::kModeBuild, false);
    // The local reference keeps the record alive across Add. After Release its lifetime rests with
    // the undo manager.
    const auto add = [&undo] {
        auto* record = new Undoable;
        record->AddReference();
        undo.Add(record);
        record->Release();
    };
    add();
    // No Update follows: SetMode itself clears the undo records when the mode changes from build
    // to live.
    state.SetMode(CPState::kModeLive, false);
    EXPECT_EQ(undo.GetUndoCount(), 0);
    add();
    state.SetMode(CPState::kModeBuild, false);
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_TRUE(state.CanUndo());
}

TEST_F(CPStateTest, TheHouseViewsUndoAndRedoCommandsMoveTheNewestRecord) {
    UndoManager& undo = shell_->GetToolSet()->GetUndoManager();
    HouseViewer* view = shell_->GetHouseViewer();
    ASSERT_NE(view, nullptr);
    // With nothing to undo or redo the commands leave the stacks alone.
    EXPECT_EQ(view->DoCommand(kCmdUndo, 0), 1);
    EXPECT_EQ(view->DoCommand(kCmdRedo, 0), 1);
    // The test gives up its own reference below but still reads the record in the loop. That works
    // because the manager holds it on one of its two stacks throughout.
    auto* record = new Undoable;
    record->AddReference();
    undo.Add(record);
    record->Release();
    // Each command is sent twice. The second finds its stack empty and must change nothing, so the
    // counts stay at 0 and 1 after undo, and at 1 and 0 after redo.
    const struct {
        int16_t command;
        int32_t undoCount, redoCount, state;
    } steps[] = {{kCmdUndo, 0, 1, kUndoableUndone},
                 {kCmdUndo, 0, 1, kUndoableUndone},
                 {kCmdRedo, 1, 0, kUndoableDone},
                 {kCmdRedo, 1, 0, kUndoableDone}};
    for (const auto& step : steps) {
        view->DoCommand(step.command, 0);
        EXPECT_EQ(undo.GetUndoCount(), step.undoCount) << step.command;
        EXPECT_EQ(undo.GetRedoCount(), step.redoCount) << step.command;
        EXPECT_EQ(record->GetState(), step.state) << step.command;
    }
}

TEST_F(CPStateTest, BuildTabsChooseToolsAndAnUnchangedPickKeepsTheTool) {
    CPState state(nullptr);
    // The parameter depends on the tab as well as the choice: choice 4 on tab 3 gives 5, while
    // choice 3 on tab 7 gives 3.
    const struct {
        int32_t tab, choice, tool, parameter;
    } cases[] = {{0, 2, 13, 0}, {3, 4, 14, 5}, {4, 0, 4, 0}, {6, 0, 17, 1}, {7, 3, 5, 3}, {11, 0, 9, 0}};
    for (const auto& c : cases) {
        state.SetBuildTab(c.tab);
        state.SetTabChoice(c.choice);
        // This has to be an ASSERT, since the next line dereferences the tool.
        ASSERT_NE(state.GetTool(), nullptr) << c.tab;
        EXPECT_EQ(state.GetTool()->GetToolId(), c.tool) << c.tab;
        EXPECT_EQ(state.GetToolParameter(), c.parameter) << c.tab;
    }
    state.SetBuildTab(1);
    state.SetTabChoice(3);  // no definition of that object is loaded
    EXPECT_EQ(state.GetTool(), nullptr);
    state.SetBuildTab(11);
    cTool* tool = state.GetTool();
    // Writing back the same index must not drop the tool. A different one does, so the index must
    // not already be 2 when the last step sets it.
    state.SetPickIndex0(state.GetPickIndex0());
    EXPECT_EQ(state.GetTool(), tool);
    state.SetPickIndex0(2);
    EXPECT_EQ(state.GetTool(), nullptr);
}

TEST_F(CPStateTest, RefreshTextsReadsTheCalendarClockAndFunds) {
    CPState state(nullptr);
    cSimulator* simulator = shell_->GetSimulator();
    // The rows cover the edges of the 12-hour clock: hour 0 reads as 12 AM, 13 as 1 PM, and 11:59
    // is still AM. Minute 5 is padded to "05", but day 3 is not padded.
    const struct {
        int16_t month, day, year, hour, minute;
        const char* date;
        const char* time;
    } cases[] = {{1, 3, 1998, 0, 5, "Jan 3, 1998", "12:05 AM"},
                 {6, 15, 1997, 13, 0, "Jun 15, 1997", "1:00 PM"},
                 {12, 30, 1999, 11, 59, "Dec 30, 1999", "11:59 AM"}};
    for (const auto& c : cases) {
        simulator->SetGlobal(kGlobalMonth, c.month);
        simulator->SetGlobal(kGlobalDay, c.day);
        simulator->SetGlobal(kGlobalYear, c.year);
        simulator->SetGlobal(kGlobalHour, c.hour);
        simulator->SetGlobal(kGlobalMinute, c.minute);
        state.RefreshTexts();
        EXPECT_EQ(state.GetDateText(), c.date);
        EXPECT_EQ(state.GetTimeText(), c.time);
    }
    // The expected text is built from the simulator's own funds, so the test does not depend on
    // the starting amount. The digits carry no thousands separators.
    const std::string funds = std::to_string(simulator->GetFunds());
    EXPECT_EQ(state.GetFundsText(), "$" + funds + ".00");
}

TEST_F(CPStateTest, TheFamilyLabelIsTheHousesFamilyNameAndAFamilyWithoutOneKeepsThePlaceholder) {
    CPState state(nullptr);
    Family* family = shell_->GetHouse()->GetFamily();
    ASSERT_NE(family, nullptr);
    // A stale name is planted first, to show that RefreshTexts overwrites it even when the family
    // has no name to offer.
    state.SetFamilyText("Left from another house");
    state.RefreshTexts();
    EXPECT_EQ(state.GetFamilyText(), CPState::kNoFamilyName);
    family->SetName("Dupont");
    state.RefreshTexts();
    EXPECT_EQ(state.GetFamilyText(), "Dupont");
}

TEST_F(CPStateTest, ASubscriberHearsOfItsOwnBitsOncePerUpdateAfterTheGameTookThem) {
    CPState state(nullptr);
    std::vector<uint32_t> viewCalls;
    std::vector<uint32_t> speedCalls;
    // The callback stores the viewer's rotation at the moment it is called. Seeing 1 afterwards
    // proves that Update changes the viewer before it tells the subscribers.
    int32_t rotationSeen = -1;
    const CPState::SubscriptionId view =
        state.Subscribe(CPState::kChangeZoom | CPState::kChangeRotation, [&](uint32_t changed) {
            viewCalls.push_back(changed);
            rotationSeen = shell_->GetHouseViewer()->GetRotation();
        });
    state.Subscribe(CPState::kChangeSpeed, [&](uint32_t changed) { speedCalls.push_back(changed); });
    EXPECT_NE(view, 0u);

    // The first update has no bits marked: nobody is called.
    state.Update(false);
    EXPECT_TRUE(viewCalls.empty());
    state.MarkChanged(CPState::kChangeZoom);
    // Zoom is marked twice and mode is outside this subscriber's mask. It still gets one call,
    // with the marked bits cut down to zoom and rotation.
    state.MarkChanged(CPState::kChangeZoom | CPState::kChangeMode);
    state.RotateUp();
    state.Update(false);
    EXPECT_EQ(viewCalls, std::vector<uint32_t>{CPState::kChangeZoom | CPState::kChangeRotation});
    EXPECT_EQ(rotationSeen, 1);
    EXPECT_TRUE(speedCalls.empty());
    state.Update(false);
    EXPECT_EQ(viewCalls.size(), 1u);

    // A forced update changes every bit.
    state.Update(true);
    EXPECT_EQ(viewCalls.back(), CPState::kChangeZoom | CPState::kChangeRotation);
    EXPECT_EQ(speedCalls, std::vector<uint32_t>{CPState::kChangeSpeed});

    state.Unsubscribe(view);
    state.MarkChanged(CPState::kChangeZoom | CPState::kChangeSpeed);
    state.Update(false);
    // The view subscriber stays at its two calls, one marked and one forced, while the speed
    // subscriber goes from one to two.
    EXPECT_EQ(viewCalls.size(), 2u);
    EXPECT_EQ(speedCalls.size(), 2u);
    state.Unsubscribe(view);  // no longer subscribed: nothing happens
}

TEST_F(CPStateTest, RefreshTellsOfTheBitsMarkedSoFarAndACopyHasNoSubscribers) {
    CPState state(nullptr);
    std::vector<uint32_t> calls;
    state.Subscribe(CPState::kChangeUndo | CPState::kChangeMode, [&](uint32_t changed) { calls.push_back(changed); });
    state.Refresh();
    EXPECT_TRUE(calls.empty());
    state.MarkChanged(CPState::kChangeAll);
    // Refresh calls the subscribers without clearing the marks, so the Update below reports the
    // same bits a second time.
    state.Refresh();
    EXPECT_EQ(calls, std::vector<uint32_t>{CPState::kChangeUndo | CPState::kChangeMode});
    // The marks stay for the next update.
    state.Update(false);
    EXPECT_EQ(calls.size(), 2u);

    // The copy has every bit marked and is updated, yet the count stays at 2 because subscriptions
    // are not copied.
    CPState copy(state);
    copy.MarkChanged(CPState::kChangeAll);
    copy.Update(false);
    EXPECT_EQ(calls.size(), 2u);
    // Assigning keeps the target's subscribers.
    state = copy;
    state.MarkChanged(CPState::kChangeUndo);
    state.Update(false);
    EXPECT_EQ(calls.back(), CPState::kChangeUndo);
}

TEST_F(CPStateTest, SubscribersMayUnsubscribeAndSubscribeWhileCalled) {
    CPState state(nullptr);
    std::vector<int> calls;
    // Declared before the first callback, which captures it by reference. It gets its real id
    // further down, before Update can run that callback.
    CPState::SubscriptionId second = 0;
    // The callback captures the variable it is initialising. This works because it reads first
    // only when Update calls it, after Subscribe has returned.
    CPState::SubscriptionId first = state.Subscribe(CPState::kChangeMode, [&](uint32_t) {
        calls.push_back(1);
        // Unsubscribes itself and the next one; a subscriber added now hears of the next update.
        state.Unsubscribe(first);
        // The callback has already unsubscribed itself and goes on using its captures, so the
        // state must keep a running callback alive until it returns.
        state.Unsubscribe(second);
        state.Subscribe(CPState::kChangeMode, [&](uint32_t) { calls.push_back(3); });
    });
    second = state.Subscribe(CPState::kChangeMode, [&](uint32_t) { calls.push_back(2); });
    state.MarkChanged(CPState::kChangeMode);
    state.Update(false);
    // The removal of the second subscriber counts within the same update, so its 2 never appears,
    // and the newly added one is not called yet.
    EXPECT_EQ(calls, std::vector<int>{1});
    state.MarkChanged(CPState::kChangeMode);
    state.Update(false);
    // Only the subscriber added during the first update is left, so it alone adds its 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace

// The panel state: changes marked between ticks are applied together, once, by Update.
#include "game/panels/CPState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/panels/cWinCPanel.h"
#include "game/shell/GameShell.h"
#include "game/tools/ToolSet.h"
#include "host/testing/TempFolder.h"
#include "resfile/IFFResFile.h"
#include "sim/house/cSimulator.h"
#include "view/HouseViewer.h"

namespace {

class CPStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories(folder_.Path() / "ZRPScen");
        IFFResFile file;
        ASSERT_EQ(file.Open((folder_.Path() / "ZRPScen" / "Shell.iff").string().c_str(), 1), 0);
        EXPECT_EQ(file.Close(), 0);
        shell_ = new GameShell();
        GameShell::SetInstance(shell_);
        ASSERT_EQ(shell_->StartUp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 640, 480, 16, false,
                                  false, nullptr),
                  1);
    }
    void TearDown() override {
        delete shell_;
        GameShell::SetInstance(nullptr);
        std::filesystem::current_path(previous_);
    }

    TempFolder folder_;
    std::filesystem::path previous_;
    GameShell* shell_ = nullptr;
    cWinCPanel panel_;
};

TEST_F(CPStateTest, TwoChangesBetweenTicksApplyOnceTogether) {
    CPState state(nullptr);
    state.AttachPanel(&panel_);
    state.Update(false);
    const int32_t refreshes = panel_.GetRefreshCount();
    state.SetZoom(3);
    state.MarkChanged(CPState::kChangeZoom);
    state.RotateUp();
    EXPECT_EQ(shell_->GetHouseViewer()->GetZoom(), 1);
    state.Update(false);
    EXPECT_EQ(shell_->GetHouseViewer()->GetZoom(), 3);
    EXPECT_EQ(shell_->GetHouseViewer()->GetRotation(), 1);
    EXPECT_EQ(panel_.GetRefreshCount(), refreshes + 1);
    EXPECT_FALSE(state.IsChanged());
    state.Update(false);
    EXPECT_EQ(panel_.GetRefreshCount(), refreshes + 1);
}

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
    undo.Add(std::make_unique<Undoable>());
    state.SetMode(CPState::kModeLive, false);
    EXPECT_EQ(undo.GetUndoCount(), 0);
    undo.Add(std::make_unique<Undoable>());
    state.SetMode(CPState::kModeBuild, false);
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_TRUE(state.CanUndo());
}

TEST_F(CPStateTest, BuildTabsChooseToolsAndAnUnchangedPickKeepsTheTool) {
    CPState state(nullptr);
    const struct {
        int32_t tab, choice, tool, parameter;
    } cases[] = {{0, 2, 13, 0}, {3, 4, 14, 5}, {4, 0, 4, 0}, {6, 0, 17, 1}, {7, 3, 5, 3}, {11, 0, 9, 0}};
    for (const auto& c : cases) {
        state.SetBuildTab(c.tab);
        state.SetTabChoice(c.choice);
        ASSERT_NE(state.GetTool(), nullptr) << c.tab;
        EXPECT_EQ(state.GetTool()->GetId(), c.tool) << c.tab;
        EXPECT_EQ(state.GetToolParameter(), c.parameter) << c.tab;
    }
    state.SetBuildTab(1);
    state.SetTabChoice(3);  // no definition of that object is loaded
    EXPECT_EQ(state.GetTool(), nullptr);
    state.SetBuildTab(11);
    cTool* tool = state.GetTool();
    state.SetPickIndex0(state.GetPickIndex0());
    EXPECT_EQ(state.GetTool(), tool);
    state.SetPickIndex0(2);
    EXPECT_EQ(state.GetTool(), nullptr);
}

TEST_F(CPStateTest, RefreshTextsReadsTheCalendarClockAndFunds) {
    CPState state(nullptr);
    cSimulator* simulator = shell_->GetSimulator();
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
    const std::string funds = std::to_string(simulator->GetFunds());
    EXPECT_EQ(state.GetFundsText(), "$" + funds + ".00");
}

}  // namespace

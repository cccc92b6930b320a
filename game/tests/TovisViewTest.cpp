// The main game view: its draw is the game tick, stepping the simulation by fixed steps at the chosen
// speed on the headless clock, and its keys change the speed, pause, zoom, rotate and scroll.
#include "game/view/cXRDTovisView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "framework/core/cQLCmdLine.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/AppEntry.h"
#include "game/app/cTovisApp.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/HeadlessProgramTest.h"
#include "game/view/ScrollPace.h"
#include "host/Headless.h"
#include "host/Time.h"
#include "host/VirtualKeys.h"
#include "host/testing/TempFolder.h"
#include "resfile/files/IFFResFile.h"
#include "sim/house/cSimulator.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/house/HouseViewer.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr uint32_t kShift = 1;

// Runs in a folder of its own that holds an empty scenario shell, so that the game world starts.
class ShellFolder {
public:
    ShellFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.Path());
        std::filesystem::create_directories(folder_.Path() / "ZRPScen");
        IFFResFile file;
        EXPECT_EQ(file.Open((folder_.Path() / "ZRPScen" / "Shell.iff").string().c_str(), 1), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    ~ShellFolder() { std::filesystem::current_path(previous_); }

private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

class TovisViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        folder_.emplace();
        gFrameWork = CreateFrameWork();
        shell_ = new GameShell();
        GameShell::SetInstance(shell_);
        ASSERT_EQ(shell_->StartUp(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 800, 600, 16, false,
                                  false, nullptr),
                  1);
        state_ = std::make_unique<CPState>(nullptr);
        view_ = std::make_unique<cXRDTovisView>(nullptr, state_.get());
    }
    void TearDown() override {
        view_.reset();
        state_.reset();
        delete shell_;
        GameShell::SetInstance(nullptr);
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        folder_.reset();
        host::headless::Reset();
    }

    // One pass of the main loop: the clock moves by its fixed step, then the window manager draws.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            host::headless::AdvanceClock(kFrameMs);
            view_->Paint();
        }
    }
    cSimulator& Simulator() { return *shell_->GetSimulator(); }

    std::optional<ShellFolder> folder_;
    GameShell* shell_ = nullptr;
    std::unique_ptr<CPState> state_;
    std::unique_ptr<cXRDTovisView> view_;
};

TEST_F(TovisViewTest, EachSpeedStepsTheSimulatorByWholeStepsOfTheClock) {
    // 600 frames of 1000/60 ms are exactly 10 seconds; the first frame of live mode forces speed 4
    // (nobody on the lot is awake) and runs exactly one step.
    struct Case {
        char key;
        int16_t speed;
        int32_t ticks;  // 1 + 10000 ms / the speed's step length
    } cases[] = {{'1', 1, 1 + 10000 / 84}, {'2', 2, 1 + 10000 / 42}, {'3', 3, 1 + 10000 / 10}, {'4', 4, 1 + 10000}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        state_->SetMode(CPState::kModeLive, true);
        const int32_t start = Simulator().GetTickCount();
        Frames(1);
        EXPECT_EQ(Simulator().GetTickCount() - start, 1) << c.key;
        EXPECT_TRUE(shell_->IsSpeedForced());
        EXPECT_FALSE(view_->CharTyped(static_cast<uint32_t>(c.key)));  // passed on to the base handling
        Frames(600);
        EXPECT_EQ(Simulator().GetSpeed(), c.speed) << c.key;
        EXPECT_EQ(Simulator().GetTickCount() - start, c.ticks) << c.key;
    }
}

// Counts the "simulation stepped" broadcasts.
class SteppedListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t) override {
        count += code == kCmdSimulationStepped ? 1 : 0;
        return 0;
    }
    int count = 0;
};

TEST_F(TovisViewTest, NoStepsOutsideLiveModeOrWhilePaused) {
    SteppedListener stepped;
    const int32_t start = Simulator().GetTickCount();
    // The options mode the state starts in: the frame mark is pushed but nothing steps or is
    // announced, and '1' does not change the speed there.
    const uint32_t marks = shell_->Count();
    Frames(30);
    EXPECT_EQ(Simulator().GetTickCount(), start);
    EXPECT_EQ(shell_->Count(), marks + 30);
    EXPECT_EQ(stepped.count, 0);
    EXPECT_FALSE(view_->CharTyped('1'));
    EXPECT_EQ(state_->GetSpeed(), 2);

    state_->SetMode(CPState::kModeLive, true);
    Frames(30);
    const int32_t running = Simulator().GetTickCount();
    EXPECT_GT(running, start);
    EXPECT_EQ(stepped.count, 30);
    EXPECT_FALSE(view_->CharTyped('0'));
    EXPECT_TRUE(state_->IsPaused());
    Frames(30);
    EXPECT_EQ(Simulator().GetTickCount(), running);
    EXPECT_EQ(Simulator().GetSpeed(), 0);
    EXPECT_EQ(stepped.count, 30);
    // Any speed key resumes.
    view_->CharTyped('3');
    Frames(30);
    EXPECT_GT(Simulator().GetTickCount(), running);
    EXPECT_EQ(Simulator().GetSpeed(), 3);
    EXPECT_EQ(stepped.count, 60);

    // A simulator stopped at speed 0 while the panel is not paused neither steps nor announces a step.
    shell_->RestoreSpeed();
    shell_->ForceSpeed(0);
    ASSERT_FALSE(state_->IsPaused());
    const int32_t stopped = Simulator().GetTickCount();
    Frames(30);
    EXPECT_EQ(Simulator().GetTickCount(), stopped);
    EXPECT_EQ(stepped.count, 60);
}

TEST_F(TovisViewTest, KeysChangeZoomFundsAndGlobals) {
    struct Case {
        uint32_t key;
        int32_t zoomBefore;
        int32_t zoomAfter;
    } zooms[] = {{'_', 1, 1}, {'+', 1, 2}, {'=', 2, 3}, {'+', 3, 3}, {'-', 3, 2}};
    for (const Case& c : zooms) {
        state_->SetZoom(c.zoomBefore);
        EXPECT_TRUE(view_->CharTyped(c.key));
        EXPECT_EQ(state_->GetZoom(), c.zoomAfter) << static_cast<char>(c.key) << " from " << c.zoomBefore;
    }
    state_->Update(false);
    EXPECT_EQ(shell_->GetHouseViewer()->GetZoom(), 2);

    struct Funds {
        uint32_t key;
        int32_t before;
        int32_t after;
    } funds[] = {{'M', 100, 0}, {'M', 101, 1}, {'M', 5000, 4900}, {'m', 0, 1000}};
    for (const Funds& f : funds) {
        Simulator().SetFunds(f.before);
        EXPECT_TRUE(view_->CharTyped(f.key));
        EXPECT_EQ(Simulator().GetFunds(), f.after) << static_cast<char>(f.key) << " from " << f.before;
    }

    EXPECT_FALSE(view_->CharTyped('W'));
    EXPECT_EQ(Simulator().GetGlobal(11), 1);
    EXPECT_FALSE(view_->CharTyped('w'));
    EXPECT_EQ(Simulator().GetGlobal(11), 0);
}

TEST_F(TovisViewTest, ArrowKeysScrollAndRotate) {
    HouseViewer* viewer = shell_->GetHouseViewer();
    viewer->SetScrollOrigin(400, 300);
    int32_t x0 = 0;
    int32_t y0 = 0;
    viewer->GetScrollOrigin(x0, y0);
    // Shift+Up and Shift+Down are taken and do nothing.
    EXPECT_TRUE(view_->KeyDown(VK_UP, kShift));
    EXPECT_TRUE(view_->KeyDown(VK_DOWN, kShift));
    int32_t x = 0;
    int32_t y = 0;
    viewer->GetScrollOrigin(x, y);
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(state_->GetRotation(), 0);

    EXPECT_TRUE(view_->KeyDown(VK_LEFT, kShift));
    EXPECT_EQ(state_->GetRotation(), 3);
    EXPECT_TRUE(view_->KeyDown(VK_RIGHT, kShift));
    EXPECT_TRUE(view_->KeyDown(VK_RIGHT, kShift));
    EXPECT_EQ(state_->GetRotation(), 1);

    // Each press moves the picture by a step of the border at half its depth (four times 16 pixels): Down
    // up, Up back down, Right left, Left back.
    EXPECT_EQ(kArrowKeyScroll, 4 * view_->GetBorder() / 2);
    const struct {
        uint32_t key;
        int32_t dx, dy;
    } presses[] = {{VK_DOWN, 0, -64}, {VK_UP, 0, 0}, {VK_RIGHT, -64, 0}, {VK_LEFT, 0, 0}};
    for (const auto& press : presses) {
        EXPECT_TRUE(view_->KeyDown(press.key, 0));
        viewer->GetScrollOrigin(x, y);
        EXPECT_EQ(x, x0 + press.dx) << press.key;
        EXPECT_EQ(y, y0 + press.dy) << press.key;
    }

    // Tab holds the hand; key-downs count until a key goes up.
    EXPECT_TRUE(view_->KeyDown(VK_TAB, 0));
    EXPECT_TRUE(view_->IsHandKeyDown());
    EXPECT_EQ(view_->GetKeyRepeat(), 10);
    EXPECT_TRUE(view_->KeyUp(VK_TAB, 0));
    EXPECT_FALSE(view_->IsHandKeyDown());
    EXPECT_EQ(view_->GetKeyRepeat(), 0);
}

TEST_F(TovisViewTest, HoveringOverTheWorldMovesTheRoomCutaway) {
    HouseViewer* viewer = shell_->GetHouseViewer();
    viewer->SetCutawayMode(true);
    ASSERT_TRUE(viewer->IsCutawayActive());
    // Off the lot the walls stand again; over it (the outdoors of the empty lot) they are cut around it.
    // Both points are inside the view and out of its scrolling border, so the pointer hovers.
    const JXRect viewport = viewer->GetViewportRect();
    const int32_t border = view_->GetBorder();
    // The first point of the view, out of its border, that is off the lot's rooms, and the first on them.
    int32_t points[2][2] = {{-1, -1}, {-1, -1}};
    for (int32_t v = border; v < viewport.bottom - border; v += 8) {
        for (int32_t h = border; h < viewport.right - border; h += 8) {
            int32_t first = 0;
            int32_t second = 0;
            const int32_t on = viewer->FindRoomsUnderPoint(h, v, first, second) ? 1 : 0;
            if (points[on][0] < 0) {
                points[on][0] = h;
                points[on][1] = v;
            }
        }
    }
    ASSERT_GE(points[0][0], 0);
    ASSERT_GE(points[1][0], 0);
    EXPECT_TRUE(view_->OnMouseMove(points[0][0], points[0][1], 0));
    EXPECT_FALSE(viewer->IsCutawayActive());
    EXPECT_EQ(view_->GetMouseState(), cXRDTovisView::kMouseOverWorld);
    EXPECT_TRUE(view_->OnMouseMove(points[1][0], points[1][1], 0));
    EXPECT_TRUE(viewer->IsCutawayActive());
    EXPECT_TRUE(viewer->IsCursorObjectShown());
}

// The whole program, headless: start-up, the sample lot in live mode, N frames, the ordered shut-down.
class TovisRunTest : public HeadlessProgramTest {
protected:
    void SetUp() override {
        gAppFactoryHook = AppFactory;
        gAppDestroyHook = AppDestroy;
        HeadlessProgramTest::SetUp();
    }
};

TEST_F(TovisRunTest, AHeadlessRunAdvancesTheGameAndShutsDownInOrder) {
    ShellFolder folder;
    // The neighbourhood's first house, whose objects this shell has no definitions for.
    std::filesystem::copy_file(std::string(TOVIS_DATA_FOLDER) + "House02.iff", "ZRPScen/House02.iff");
    Restart(120);
    RecordGameTimeReached("");
    EXPECT_EQ(FrameworkMain(cQLCmdLine("")), 0);
    EXPECT_EQ(host::headless::MessageBoxes().size(), 0u);
    // The simulator starts at 1:00 AM on 15 June 1997; 120 frames at the forced speed 4 run about
    // 2000 one-millisecond steps, a little over an hour of game time.
    EXPECT_STREQ(GetGameTimeReached(), "15 June 1997 2:06 AM");
    EXPECT_EQ(GameShell::GetInstance(), nullptr);
}

}  // namespace

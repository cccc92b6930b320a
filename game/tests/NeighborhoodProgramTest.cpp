// The neighbourhood window in whole headless runs of the game, driven by scripts that point at it before
// the first frame (so that the script, not the window, picks): the highlights and cursors as the pointer
// crosses the regions, and what each key ends the window's run with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cQLCursor.h"
#include "game/panels/cWinNbhd.h"
#include "game/panels/cWinNbhdPopup.h"
#include "game/tests/ControlProgramTest.h"
#include "host/InputScript.h"
#include "host/RunReport.h"
#include "host/Windows.h"

namespace {

std::vector<host::InputEvent> Script(const std::string& text) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "test.input", &events, &error)) << error;
    return events;
}

// The game with the neighbourhood's modal results kept.
class NeighborhoodApp : public HookedApp {
public:
    int32_t RunNeighborhoodWindow() override {
        results.push_back(HookedApp::RunNeighborhoodWindow());
        return results.back();
    }
    bool CreateMainWindows() override {
        const bool created = HookedApp::CreateMainWindows();
        if (onMainWindows)
            onMainWindows();
        return created;
    }
    std::vector<int32_t> results;
    std::function<void()> onMainWindows;
};

// What the neighbourhood showed at a frame.
struct Shown {
    int32_t hovered = -1;
    int32_t children = 0;
    int32_t cursor = -1;
    int32_t popupCursor = -1;
    int32_t popupLeft = 0;
    int32_t popupTop = 0;
    int32_t popupWidth = 0;
};

class NeighborhoodProgramTest : public ControlProgramTest {
protected:
    void SetUp() override {
        ControlProgramTest::SetUp();
        gAppFactoryHook = []() -> cJXApp* {
            auto* app = new NeighborhoodApp();
            if (gConfigure)
                gConfigure(*app);
            return app;
        };
        gAppDestroyHook = [](cJXApp* app) {
            gResults = static_cast<NeighborhoodApp*>(app)->results;
            gHouse = static_cast<NeighborhoodApp*>(app)->GetHouseNumber();
            delete static_cast<NeighborhoodApp*>(app);
        };
        gResults.clear();
        gHouse = -2;
    }
    void TearDown() override {
        gConfigure = nullptr;
        ControlProgramTest::TearDown();
    }
    // Runs the game with the application configured by `configure` and the script.
    static int RunScript(int64_t frames, std::function<void(HookedApp&)> configure,
                         std::vector<host::InputEvent> events = {}) {
        gConfigure = std::move(configure);
        return Run(frames, nullptr, "", "", std::move(events));
    }
    // The game with its view, played by `script` for 20 frames: what the neighbourhood's runs ended with and
    // the house entered last.
    static void ExpectScriptEnds(const char* script, const std::vector<int32_t>& results, int32_t house) {
        SCOPED_TRACE(script);
        gResults.clear();
        ASSERT_EQ(RunScript(
                      20, [](HookedApp& app) { app.withGameView = true; }, Script(script)),
                  0);
        EXPECT_EQ(gResults, results);
        EXPECT_EQ(gHouse, house);
        if (gFrameWork != nullptr) {
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
    }
    static inline std::function<void(HookedApp&)> gConfigure;
    static inline std::vector<int32_t> gResults;
    static inline int32_t gHouse = -2;
};

// Every frame, what the neighbourhood window (the modal window while it runs) shows.
class Observer : public ControlPanel {
public:
    bool Paint() override {
        ControlPanel::Paint();
        auto* window = dynamic_cast<cWinNbhd*>(gWinMgr->GetModalWindow());
        if (window == nullptr)
            return true;
        Shown shown;
        shown.hovered = window->GetHoveredRegion();
        shown.children = window->GetChildCount();
        shown.cursor = window->GetCursorId();
        if (cWinNbhdPopup* popup = window->GetPopup()) {
            shown.popupCursor = popup->GetCursorId();
            shown.popupLeft = popup->GetLeft();
            shown.popupTop = popup->GetTop();
            shown.popupWidth = popup->GetWidth();
        }
        seen->push_back(shown);
        return true;
    }
    // Outlives the window, which goes with the framework.
    std::vector<Shown>* seen = nullptr;
};

TEST_F(NeighborhoodProgramTest, HoveringHighlightsEachRegionInTurnWithItsCursor) {
    // Grass; an empty lot (region 4); house 2 (region 7) and straight on into house 1 (region 9); the big
    // lot at the top (region 0), whose highlight is raised to the window's margin.
    const auto events = Script("0 move 60 300\n2 move 542 266\n4 move 565 400\n6 move 531 530\n8 move 200 100\n");
    std::vector<Shown> seen;
    ASSERT_EQ(RunScript(
                  12,
                  [&](HookedApp& app) {
                      app.withNeighborhood = true;
                      static_cast<NeighborhoodApp&>(app).onMainWindows = [&] {
                          auto* observer = new Observer();
                          observer->seen = &seen;
                          observer->SetRect(JXRect{0, 0, 1, 1});
                          ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(observer));
                      };
                  },
                  events),
              0);
    // The frame budget ended the window's run.
    ASSERT_EQ(gResults.size(), 1u);
    ASSERT_GE(seen.size(), 10u);
    const struct {
        size_t frame;
        int32_t region;
        int32_t cursor;
        int32_t left;
        int32_t top;
    } expected[] = {
        {1, -1, kCursorArrow, 0, 0},
        {3, 4, kCursorArrow, 522 - 112, 206 - 84},
        {5, 7, kCursorFinger, 542 - 112, 332 - 84},
        {7, 9, kCursorFinger, 538 - 112, 486 - 84},
        {9, 0, kCursorArrow, 2, 16},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.frame);
        const Shown& shown = seen[e.frame];
        EXPECT_EQ(shown.hovered, e.region);
        EXPECT_EQ(shown.cursor, e.cursor);
        // One highlight at a time: the old one went before the new one came.
        EXPECT_EQ(shown.children, e.region >= 0 ? 1 : 0);
        if (e.region < 0)
            continue;
        EXPECT_EQ(shown.popupCursor, e.cursor);
        EXPECT_EQ(shown.popupLeft, e.left);
        EXPECT_EQ(shown.popupTop, e.top);
        EXPECT_GT(shown.popupWidth, 0);
    }
}

// A click picks the house under its own point, also when the pointer did not move there first (it may
// rest there as the window comes up); a click on an empty lot picks nothing.
TEST_F(NeighborhoodProgramTest, AClickEntersTheHouseUnderItWithoutAMoveThereFirst) {
    const struct {
        const char* script;
        std::vector<int32_t> results;
        int32_t house;
    } cases[] = {
        {"0 move 60 300\n2 click 565 400\n", {2}, 2},
        {"0 move 60 300\n2 click 542 266\n4 key Escape\n", {1000}, -1},
    };
    for (const auto& c : cases)
        ExpectScriptEnds(c.script, c.results, c.house);
}

TEST_F(NeighborhoodProgramTest, EachKeyEndsTheWindowWithItsResult) {
    const struct {
        const char* script;
        std::vector<int32_t> results;
        int32_t house;
    } cases[] = {
        // A digit enters its house.
        {"0 move 60 300\n0 key 1\n", {1}, 1},
        // Esc leaves without a house.
        {"0 move 60 300\n0 key Escape\n", {1000}, -1},
        // A number with no lot of the picture and no house file (5) enters nothing and says nothing: the
        // Enter meant for a box does nothing either, and Esc leaves.
        {"0 move 60 300\n0 key 5\n3 key Enter\n5 key Escape\n", {1000}, -1},
        // Ctrl+Q asks; declined, the window stays and a digit enters a house.
        {"0 move 60 300\n0 key q ctrl\n3 key Escape\n5 key 1\n", {1}, 1},
        // Ctrl+Q confirmed quits.
        {"0 move 60 300\n0 key q ctrl\n3 key Enter\n", {1001}, -1},
        // 'Q' alone does nothing.
        {"0 move 60 300\n0 key q\n3 key Escape\n", {1000}, -1},
    };
    for (const auto& c : cases)
        ExpectScriptEnds(c.script, c.results, c.house);
}

// A house that could not be loaded (a damaged house file, 5) said so in its own box: its problems are
// not shown again with the house entered after it.
TEST_F(NeighborhoodProgramTest, AFailedHouseLoadsProblemsStayWithItsOwnAttempt) {
    const size_t before = host::ReportedProblems().size();
    std::vector<std::string> unanswered;
    ASSERT_EQ(RunScript(
                  20,
                  [&](HookedApp& app) {
                      // The game runs in its own copy of the data folder, beside its house files.
                      std::ofstream("House05.iff") << "not a house";
                      app.withGameView = true;
                      app.onExit = [&] { unanswered = app.UnansweredLoadProblems(before); };
                  },
                  Script("0 move 60 300\n0 key 5\n3 key Enter\n5 key 2\n")),
              0);
    EXPECT_EQ(gResults, std::vector<int32_t>{2});
    EXPECT_EQ(gHouse, 2);
    const auto namesHouse5 = [](const std::string& problem) { return problem.find("House05") != std::string::npos; };
    const std::vector<std::string> all = host::ReportedProblems();
    EXPECT_TRUE(std::any_of(all.begin() + static_cast<std::ptrdiff_t>(before), all.end(), namesHouse5));
    EXPECT_FALSE(std::any_of(unanswered.begin(), unanswered.end(), namesHouse5));
}

// Without a script nobody is there to pick: the window enters the sample household's house by itself.
// The main window came to the front once the main windows were made.
TEST_F(NeighborhoodProgramTest, WithNobodyToPickTheWindowEntersTheSampleHouse) {
    bool inFront = false;
    ASSERT_EQ(RunScript(3,
                        [&](HookedApp& app) {
                            app.withGameView = true;
                            static_cast<NeighborhoodApp&>(app).onMainWindows = [&] {
                                inFront = gMainWindowHandle != nullptr && GetForegroundWindow() == gMainWindowHandle &&
                                          GetFocus() == gMainWindowHandle;
                            };
                        }),
              0);
    EXPECT_TRUE(inFront);
    EXPECT_EQ(gResults, std::vector<int32_t>{cTovisApp::kFirstHouseNumber});
    EXPECT_EQ(gHouse, cTovisApp::kFirstHouseNumber);
}

}  // namespace

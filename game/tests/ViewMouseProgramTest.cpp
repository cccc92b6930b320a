// The main view's mouse in whole headless runs, driven by input scripts through the host's message queue:
// the state machine (hovering, the scrolling hand in the border and its scroll step, the current tool's
// presses, drags and releases, the pies opened by the right button) and every item of the view and
// people pies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXPieMenu.h"
#include "game/panels/CPState.h"
#include "game/panels/PeopleRoster.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "game/tools/ToolIds.h"
#include "game/view/ScrollPace.h"
#include "game/view/cScrollingHandButton.h"
#include "game/view/cXRDTovisView.h"
#include "host/InputScript.h"
#include "host/Time.h"
#include "resfile/timing/FrameClock.h"
#include "view/house/HouseViewer.h"
#include "view/tools/cTool.h"

// Whole runs of the game with its view, the script as input.
class ViewMouseProgramTest : public ControlProgramTest {
public:
    static int RunWith(int64_t frames, std::function<void(HookedApp&)> configure, std::vector<host::InputEvent> input) {
        return Run(frames, std::move(configure), "", "", std::move(input));
    }
};

namespace {

// A tool that notes what reaches it.
class RecordingTool : public cTool {
public:
    int16_t GetToolId() const override { return kToolQuery; }
    void MouseDown(int32_t, int32_t, int16_t, const ToolEvent&) override { calls += "down "; }
    void MouseDrag(int32_t, int32_t, int16_t, const ToolEvent&) override { calls += "drag "; }
    void MouseUp(int32_t, int32_t, int16_t, const ToolEvent&) override { calls += "up "; }
    std::string calls;
};

// The view as the main loop takes a message: what the messages before it did.
struct Seen {
    UINT message = 0;
    int x = 0;
    int y = 0;
    int32_t mouseState = 0;
    int32_t hand = 0;
    int32_t handLook = -1;  // the hand's visual state, -1 while it is not shown
    int32_t stepX = 0;
    int32_t stepY = 0;
    bool pieOpen = false;
    std::string toolCalls;
};

// Runs a script with the game view and the recording tool current; the view's state after every message
// of the script (the state the next message found).
std::vector<Seen> RunMachine(const std::string& text, std::function<void(cXRDTovisView&)> onTab = nullptr) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "machine.input", &events, &error)) << error;
    std::vector<Seen> seen;
    RecordingTool tool;
    const int64_t frames = static_cast<int64_t>(events.back().frame) + 5;
    EXPECT_EQ(ViewMouseProgramTest::RunWith(
                  frames,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&, &app = app](const MSG& msg) {
                          cXRDTovisView* view = app.GetGameView();
                          if (view == nullptr)
                              return;
                          if (gCurrentTool != &tool)
                              SetCurrentTool(&tool);
                          Seen now;
                          now.message = msg.message;
                          now.x = static_cast<int16_t>(LOWORD(msg.lParam));
                          now.y = static_cast<int16_t>(HIWORD(msg.lParam));
                          now.mouseState = view->GetMouseState();
                          now.hand = view->GetHandDirection();
                          if (view->GetHand() != nullptr && view->IsChild(view->GetHand()))
                              now.handLook = view->GetHand()->GetVisualState();
                          now.stepX = view->GetScrollStepX();
                          now.stepY = view->GetScrollStepY();
                          now.pieOpen = (view->GetViewPie() != nullptr && view->GetViewPie()->IsRunning()) ||
                                        (view->GetPeoplePie() != nullptr && view->GetPeoplePie()->IsRunning());
                          now.toolCalls = tool.calls;
                          seen.push_back(now);
                          if (onTab && msg.message == WM_LBUTTONDOWN)
                              onTab(*view);
                      };
                      app.onExit = [&] { SetCurrentTool(nullptr); };
                  },
                  events),
              0);
    return seen;
}

// The state after the first message of the kind at the point.
Seen After(const std::vector<Seen>& seen, UINT message, int x, int y) {
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        if (seen[i].message == message && seen[i].x == x && seen[i].y == y)
            return seen[i + 1];
    }
    ADD_FAILURE() << "no message 0x" << std::hex << message << std::dec << " at " << x << ", " << y;
    return Seen{};
}

TEST_F(ViewMouseProgramTest, TheMouseStateMachine) {
    const struct {
        const char* line;  // the script line; the expectation is the state after it
        UINT message;
        int x, y;
        int32_t mouseState;
        int32_t hand;
        int32_t handLook;
        int32_t stepX, stepY;
        const char* toolCalls;
    } steps[] = {
        // Hovering over the world; into the top border the hand shows, its hover look, not scrolling.
        {"10 move 400 220", WM_MOUSEMOVE, 400, 220, 3, 0, -1, 0, 0, ""},
        {"12 move 400 10", WM_MOUSEMOVE, 400, 10, 1, 1, cJXWinPushBtn::kDisabled, 0, 0, ""},
        // Held at y = 10 the view scrolls four times the depth 22 per render step.
        {"14 press 400 10 left", WM_LBUTTONDOWN, 400, 10, 2, 1, cJXWinPushBtn::kUp, 0, 88, ""},
        {"16 release 400 10 left", WM_LBUTTONUP, 400, 10, 1, 1, cJXWinPushBtn::kDisabled, 0, 0, ""},
        // Corners count within four border widths of both edges.
        {"18 move 100 10", WM_MOUSEMOVE, 100, 10, 1, 8, cJXWinPushBtn::kDisabled, 0, 0, ""},
        {"20 move 700 10", WM_MOUSEMOVE, 700, 10, 1, 2, cJXWinPushBtn::kDisabled, 0, 0, ""},
        {"22 move 200 10", WM_MOUSEMOVE, 200, 10, 1, 1, cJXWinPushBtn::kDisabled, 0, 0, ""},
        {"24 move 10 300", WM_MOUSEMOVE, 10, 300, 1, 7, cJXWinPushBtn::kDisabled, 0, 0, ""},
        {"26 press 10 300 left", WM_LBUTTONDOWN, 10, 300, 2, 7, cJXWinPushBtn::kUp, 88, 0, ""},
        {"28 release 10 300 left", WM_LBUTTONUP, 10, 300, 1, 7, cJXWinPushBtn::kDisabled, 0, 0, ""},
        // Over the world a press, a drag and a release reach the tool, and hovering comes back.
        {"30 move 400 220", WM_MOUSEMOVE, 400, 220, 3, 0, -1, 0, 0, ""},
        {"32 press 400 220 left", WM_LBUTTONDOWN, 400, 220, 4, 0, -1, 0, 0, "down drag drag "},
        {"34 move 440 240", WM_MOUSEMOVE, 440, 240, 4, 0, -1, 0, 0, "down drag drag drag "},
        {"36 release 440 240 left", WM_LBUTTONUP, 440, 240, 3, 0, -1, 0, 0, "down drag drag drag up "},
    };
    std::string script;
    for (const auto& s : steps)
        script += std::string(s.line) + "\n";
    // A message after the last, to see what it did.
    script += "40 move 440 250\n";
    const std::vector<Seen> seen = RunMachine(script);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        const Seen after = After(seen, s.message, s.x, s.y);
        EXPECT_EQ(after.mouseState, s.mouseState);
        EXPECT_EQ(after.hand, s.hand);
        EXPECT_EQ(after.handLook, s.handLook);
        EXPECT_EQ(after.stepX, s.stepX);
        EXPECT_EQ(after.stepY, s.stepY);
        EXPECT_EQ(after.toolCalls, s.toolCalls);
    }
}

TEST_F(ViewMouseProgramTest, WithTabHeldTheBorderScrollsTheOtherWay) {
    const std::vector<Seen> seen = RunMachine("10 move 400 10\n12 press 400 10 left\n14 move 400 11\n",
                                              [](cXRDTovisView& view) { view.HandKeyDown(); });
    const Seen after = After(seen, WM_LBUTTONDOWN, 400, 10);
    EXPECT_EQ(after.hand, 1);
    EXPECT_EQ(after.stepX, 0);
    EXPECT_EQ(after.stepY, -88);
}

// Held in the border, the view moves by four times the depth for each step of the pace (ScrollPace::kStepMs
// of real time), however many frames the game loop draws meanwhile: a tenth of a second at x = 10 (depth
// 22, 88 pixels a step) moves it about 55 pixels, a second at x = 31 (depth 1) about 25, and hovering there
// without a button moves nothing.
TEST_F(ViewMouseProgramTest, HeldInTheBorderTheViewMovesByTheStepForEachStepOfThePace) {
    struct Case {
        const char* script;
        int32_t step;  // pixels for each step of the pace
        int32_t least;
        int32_t most;
    };
    const Case cases[] = {
        {"10 move 10 300\n10 press 10 300 left\n16 release 10 300 left\n", 88, 52, 56},
        {"10 move 31 300\n10 press 31 300 left\n70 release 31 300 left\n", 4, 24, 26},
        {"10 move 10 300\n40 move 11 300\n70 move 10 300\n", 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<host::InputEvent> events;
        std::string error;
        ASSERT_TRUE(host::ParseInputScript(c.script, "edge.input", &events, &error)) << error;
        struct Mark {
            int32_t x = 0;
            int32_t y = 0;
            uint32_t clock = 0;
        };
        Mark first;
        Mark last;
        bool begun = false;
        EXPECT_EQ(ViewMouseProgramTest::RunWith(
                      events.back().frame + 2,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onMessage = [&](const MSG& msg) {
                              HouseViewer* viewer = GameShell::GetInstance() != nullptr
                                                        ? GameShell::GetInstance()->GetHouseViewer()
                                                        : nullptr;
                              if (viewer == nullptr || (msg.message != WM_LBUTTONDOWN && msg.message != WM_LBUTTONUP &&
                                                        msg.message != WM_MOUSEMOVE))
                                  return;
                              Mark& mark = begun ? last : first;
                              viewer->GetScrollOrigin(mark.x, mark.y);
                              mark.clock = gFrameClock.GetTime();
                              begun = true;
                          };
                      },
                      events),
                  0)
            << c.script;
        const uint32_t held = last.clock - first.clock;
        const int32_t moved = last.x - first.x;
        EXPECT_EQ(last.y, first.y) << c.script;
        EXPECT_GE(moved, c.least) << c.script << " held " << held << " ms";
        EXPECT_LE(moved, c.most) << c.script << " held " << held << " ms";
        // The whole of it: the step for each step of the pace, in the view's steps of 4 pixels.
        const auto expected = static_cast<int32_t>(static_cast<int64_t>(c.step) * held / ScrollPace::kStepMs /
                                                   ScrollPace::kOriginQuantumX * ScrollPace::kOriginQuantumX);
        EXPECT_EQ(moved, expected) << c.script << " held " << held << " ms";
    }
}

// A pie opened by the right button (in the border, over the world, with Ctrl) and closed without a
// choice (Escape) changes nothing; the border's pie opens moved inward, its release over an item. The
// state is taken at a move before the first pie: the moves while a pie is open go to the pie.
TEST_F(ViewMouseProgramTest, APieClosedWithoutAChoiceChangesNothing) {
    std::vector<host::InputEvent> events;
    std::string error;
    const std::string script =
        "6 move 400 300\n8 move 401 300\n10 press 400 10 right\n11 release 400 10 right\n12 move 401 10\n14 key "
        "Escape\n"
        "20 press 400 220 right ctrl\n21 release 400 220 right ctrl\n22 move 401 220\n24 key Escape\n"
        "30 press 400 220 right\n31 release 400 220 right\n32 move 402 220\n34 key Escape\n";
    ASSERT_TRUE(host::ParseInputScript(script, "pies.input", &events, &error)) << error;
    int32_t zoom = -1;
    int32_t rotation = -1;
    int32_t mode = -1;
    CPState* state = nullptr;
    ASSERT_EQ(RunWith(
                  50,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onMessage = [&, &app = app](const MSG& msg) {
                          cXRDTovisView* view = app.GetGameView();
                          if (view == nullptr || msg.message != WM_MOUSEMOVE)
                              return;
                          state = app.GetPanelState();
                          if (zoom < 0) {
                              zoom = state->GetZoom();
                              rotation = state->GetRotation();
                              mode = state->GetMode();
                          }
                      };
                      app.onExit = [&, &app = app] {
                          EXPECT_EQ(app.GetPanelState()->GetZoom(), zoom);
                          EXPECT_EQ(app.GetPanelState()->GetRotation(), rotation);
                          EXPECT_EQ(app.GetPanelState()->GetMode(), mode);
                      };
                  },
                  events),
              0);
    EXPECT_GE(zoom, 0);
}

// Every item of the view pie and the people pie, chosen by the script: the pie opens at (400, 220) with
// a right click, the pointer moves 60 pixels toward the item and a left click chooses it.
TEST_F(ViewMouseProgramTest, EveryPieItem) {
    // The compass offsets of the items: the view pie's four, the people pie's eight.
    const int offsets[8][2] = {{0, -60}, {45, -45}, {60, 0}, {45, 45}, {0, 60}, {-45, 45}, {-60, 0}, {-45, -45}};
    struct Case {
        bool people;
        int item;
        const char* then;  // a second pie's item chosen at the cursor: "" none
        int thenItem;
        int32_t startPerson;
        // Expected after the choice, relative to before.
        int32_t zoomChange;
        int32_t rotationChange;  // +1 for one step up
        int32_t person;          // -1: unchanged
        int32_t mode;            // -1: unchanged
    };
    // Kept: "Rotate Right" turns one step up as Shift+Right does, "Rotate Left" one step down as
    // Shift+Left, so that right and left mean the same turn wherever the player meets them.
    const Case cases[] = {
        {false, 0, "", 0, 0, -1, 0, -1, -1},                       // "Zoom Out"
        {false, 1, "", 0, 0, 0, 1, -1, -1},                        // "Rotate Right"
        {false, 2, "", 0, 0, 1, 0, -1, -1},                        // "Zoom In"
        {false, 3, "", 0, 0, 0, -1, -1, -1},                       // "Rotate Left"
        {true, 0, "", 0, 0, -1, 0, -1, -1},                        // "Zoom Out"
        {true, 1, "roster", 3, 0, 0, 0, 3, CPState::kModeLive},    // "People...", the fourth person
        {true, 2, "", 0, 0, 0, 1, -1, -1},                         // "Rotate Right"
        {true, 3, "", 0, 7, 0, 0, 0, CPState::kModeLive},          // "Next Person" after 7
        {true, 4, "", 0, 0, 1, 0, -1, -1},                         // "Zoom In"
        {true, 5, "", 0, 0, 0, 0, 7, CPState::kModeLive},          // "Previous Person" before 0
        {true, 6, "", 0, 0, 0, -1, -1, -1},                        // "Rotate Left"
        {true, 7, "mode", 1, 0, 0, 0, -1, CPState::kModeBuild},    // "Mode...", "Architecture"
        {true, 7, "mode", 2, 0, 0, 0, -1, CPState::kModeBuy},      // "Mode...", "Shopping"
        {true, 7, "mode", 3, 0, 0, 0, -1, CPState::kModeOptions},  // "Mode...", "Options"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.people ? "people " : "view ") + std::to_string(c.item) + " " + c.then);
        const int step = c.people ? 1 : 2;
        const int dx = offsets[c.item * step][0];
        const int dy = offsets[c.item * step][1];
        std::string script = std::string("10 press 400 220 right") + (c.people ? " ctrl" : "") +
                             "\n11 release 400 220 right\n12 move " + std::to_string(400 + dx) + " " +
                             std::to_string(220 + dy) + "\n14 click " + std::to_string(400 + dx) + " " +
                             std::to_string(220 + dy) + " left\n";
        if (c.then[0] != 0) {
            // The second pie opens at the cursor; its items are as many as the first's eighths allow.
            const int items = c.then == std::string("mode") ? 4 : kRosterSize;
            const int at = c.thenItem * (8 / items);
            const int x = 400 + dx + offsets[at][0];
            const int y = 220 + dy + offsets[at][1];
            script += "20 move " + std::to_string(x) + " " + std::to_string(y) + "\n22 click " + std::to_string(x) +
                      " " + std::to_string(y) + " left\n";
        }
        script += "30 move 400 220\n";
        std::vector<host::InputEvent> events;
        std::string error;
        ASSERT_TRUE(host::ParseInputScript(script, "item.input", &events, &error)) << error;
        int32_t zoom = 0;
        int32_t rotation = 0;
        int32_t mode = 0;
        int32_t person = 0;
        int32_t zoomAfter = 0;
        int32_t rotationAfter = 0;
        int32_t modeAfter = 0;
        int32_t personAfter = 0;
        ASSERT_EQ(RunWith(
                      40,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&, &app = app] {
                              CPState* state = app.GetPanelState();
                              state->SelectRosterPerson(c.startPerson);
                              // Away from the ends of the zoom, so that both ways change it.
                              state->SetZoom(2);
                          };
                          bool first = true;
                          app.onMessage = [&, first, &app = app](const MSG&) mutable {
                              if (!first || app.GetGameView() == nullptr)
                                  return;
                              first = false;
                              CPState* state = app.GetPanelState();
                              zoom = state->GetZoom();
                              rotation = state->GetRotation();
                              mode = state->GetMode();
                              person = state->GetRosterPerson();
                          };
                          app.onExit = [&, &app = app] {
                              CPState* state = app.GetPanelState();
                              zoomAfter = state->GetZoom();
                              rotationAfter = state->GetRotation();
                              modeAfter = state->GetMode();
                              personAfter = state->GetRosterPerson();
                          };
                      },
                      events),
                  0);
        EXPECT_EQ(zoomAfter, zoom + c.zoomChange);
        EXPECT_EQ(rotationAfter, (rotation + c.rotationChange + 4) % 4);
        EXPECT_EQ(personAfter, c.person < 0 ? person : c.person);
        EXPECT_EQ(modeAfter, c.mode < 0 ? mode : c.mode);
    }
}

}  // namespace

namespace {

// The pictures of the hand in the top border and of the open view pie, against the stored ones (within a
// small tolerance, for the people's animation).
TEST_F(ViewMouseProgramTest, TheHandAndTheOpenViewPieLookAsStored) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"ViewHand.png", "3 move 400 28\n"},
        {"ViewPie.png", "3 move 400 220\n4 press 400 220 right\n5 release 400 220 right\n6 move 400 170\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<host::InputEvent> events;
        std::string error;
        ASSERT_TRUE(host::ParseInputScript(c.script, c.name, &events, &error)) << error;
        Frame frame;
        ASSERT_EQ(RunWith(
                      10,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onExit = [&] {
                              frame = Capture(*host::CurrentFrameBuffer());
                              if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                                  EXPECT_TRUE(host::WriteFrameBufferPng(std::string(out) + c.name));
                              }
                          };
                      },
                      events),
                  0);
        Frame expected;
        const std::string path = std::string(TOVIS_GAME_TEST_DATA) + c.name;
        ASSERT_TRUE(ReadPng(path, &expected)) << path;
        ASSERT_EQ(expected.width, frame.width);
        ASSERT_EQ(expected.height, frame.height);
        const FrameDifference difference = CompareFrames(frame, expected, 8);
        EXPECT_LT(difference.count, 400u) << "first at " << difference.firstX << "," << difference.firstY;
    }
}

}  // namespace

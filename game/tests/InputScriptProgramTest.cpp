// An input script drives a whole headless run of the game through the host's message queue, as the
// user would: the mouse reaches the house view through the window manager's dispatch (a move cuts the
// walls around the room under it, a click gives the view the keyboard), and the keys turn and zoom the
// house.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/gfx/cJXWinMgrW95.h"
#include "game/panels/CPState.h"
#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/view/cXRDTovisView.h"
#include "host/InputScript.h"
#include "host/VirtualKeys.h"
#include "view/house/HouseViewer.h"

namespace {

// A point over the kitchen of the sample house and one over the grass beyond the lot, in the first
// view of the house (away from the view's scrolling border, where the pointer hovers over the world).
constexpr int kRoomX = 380;
constexpr int kRoomY = 230;
constexpr int kOffLotX = 720;
constexpr int kOffLotY = 50;

// The game's state as the main loop takes a message (so it shows what the messages before it did).
struct Seen {
    UINT message = 0;
    WPARAM wParam = 0;
    int32_t rotation = 0;  // the panel state's
    int32_t zoom = 0;
    bool cutaway = false;
    int32_t cutawayRoom = 0;
    bool mouseOverView = false;
    bool focusOnView = false;
};

// The state after the first message taken that is `message` with `wParam`: what the next one saw.
Seen After(const std::vector<Seen>& seen, UINT message, WPARAM wParam) {
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        if (seen[i].message == message && seen[i].wParam == wParam)
            return seen[i + 1];
    }
    ADD_FAILURE() << "no message 0x" << std::hex << message << " with 0x" << wParam;
    return Seen{};
}

Seen Before(const std::vector<Seen>& seen, UINT message, WPARAM wParam) {
    for (const Seen& s : seen) {
        if (s.message == message && s.wParam == wParam)
            return s;
    }
    ADD_FAILURE() << "no message 0x" << std::hex << message << " with 0x" << wParam;
    return Seen{};
}

TEST_F(ControlProgramTest, AScriptsMouseAndKeysReachTheHouseView) {
    const std::string room = std::to_string(kRoomX) + " " + std::to_string(kRoomY);
    const std::string offLot = std::to_string(kOffLotX) + " " + std::to_string(kOffLotY);
    const std::string script =
        "3 move " + room + "\n4 move " + offLot + "\n5 click " + room + "\n6 key Right shift\n7 key +\n";
    std::vector<host::InputEvent> events;
    std::string error;
    ASSERT_TRUE(host::ParseInputScript(script, "test.input", &events, &error)) << error;

    std::vector<Seen> seen;
    int32_t kitchen = 0;
    int32_t viewRotation = -1;
    int32_t viewZoom = -1;
    ASSERT_EQ(Run(
                  10,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      auto snapshot = [&app](const MSG& msg) {
                          HouseViewer* viewer = GameShell::GetInstance()->GetHouseViewer();
                          cIJXWin* view = app.GetGameView();
                          return Seen{msg.message,
                                      msg.wParam,
                                      app.GetPanelState()->GetRotation(),
                                      app.GetPanelState()->GetZoom(),
                                      viewer->IsCutawayActive(),
                                      viewer->GetCutawayFirstRoom(),
                                      gWinMgr->GetMouseOverWindow() == view,
                                      gWinMgr->GetFocusWindow() == view};
                      };
                      app.onStart = [&] {
                          HouseViewer* viewer = GameShell::GetInstance()->GetHouseViewer();
                          ASSERT_NE(viewer, nullptr);
                          // The room cutaway follows the mouse only while the wall buttons ask for it.
                          viewer->SetCutawayMode(true);
                          int32_t second = 0;
                          EXPECT_TRUE(viewer->FindRoomsUnderPoint(kRoomX, kRoomY, kitchen, second));
                          int32_t first = 0;
                          EXPECT_FALSE(viewer->FindRoomsUnderPoint(kOffLotX, kOffLotY, first, second));
                          // No window has the keyboard until a click gives it to one.
                          gWinMgr->SetFocusWindow(nullptr);
                      };
                      app.onMessage = [&, snapshot](const MSG& msg) { seen.push_back(snapshot(msg)); };
                      app.onExit = [&, snapshot] {
                          seen.push_back(snapshot(MSG{}));
                          HouseViewer* viewer = GameShell::GetInstance()->GetHouseViewer();
                          viewRotation = viewer->GetRotation();
                          viewZoom = viewer->GetZoom();
                      };
                  },
                  "", "", events),
              0);

    // The move over the room reached the view, which cut the walls around the room; the move off the
    // lot stood them up again.
    EXPECT_NE(Before(seen, WM_MOUSEMOVE, 0).cutawayRoom, kitchen);
    const Seen moved = After(seen, WM_MOUSEMOVE, 0);
    EXPECT_TRUE(moved.cutaway);
    EXPECT_EQ(moved.cutawayRoom, kitchen);
    EXPECT_TRUE(moved.mouseOverView);
    EXPECT_FALSE(moved.focusOnView);
    EXPECT_FALSE(Before(seen, WM_LBUTTONDOWN, MK_LBUTTON).cutaway);
    // The press gave the view the keyboard.
    EXPECT_TRUE(After(seen, WM_LBUTTONDOWN, MK_LBUTTON).focusOnView);
    // The click on the floor left the "go here" pie open for a later click: Shift+Right closed it and
    // turned the house a quarter (its key-down went to the pie's own run, its key-up to the main loop);
    // '+' zoomed in a step.
    const Seen beforeTurn = Before(seen, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(After(seen, WM_KEYUP, VK_RIGHT).rotation, (beforeTurn.rotation + 1) % 4);
    const Seen beforeZoom = Before(seen, WM_CHAR, '+');
    EXPECT_EQ(After(seen, WM_CHAR, '+').zoom, beforeZoom.zoom + 1);
    // The view followed the panel state.
    EXPECT_EQ(viewRotation, (beforeTurn.rotation + 1) % 4);
    EXPECT_EQ(viewZoom, beforeZoom.zoom + 1);
}

}  // namespace

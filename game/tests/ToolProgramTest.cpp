// The current tool in the running game, driven by input scripts: keys reach it before the game view's
// own keys, drags with the button held reach it through the house view (a drag that stays on the last
// accepted point only when it wants every move, the views centred first when it asks), a release pays
// its pending cost, and the centre and query tools change nothing of the household.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/GameShell.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tools/ToolIds.h"
#include "game/tools/ToolSet.h"
#include "host/InputScript.h"
#include "host/VirtualKeys.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/tools/cTool.h"

namespace {

// Two points over the lot in the first view of the sample house.
constexpr int kAX = 380;
constexpr int kAY = 230;
constexpr int kBX = 420;
constexpr int kBY = 260;

std::vector<host::InputEvent> Script(const std::string& text) {
    std::vector<host::InputEvent> events;
    std::string error;
    EXPECT_TRUE(host::ParseInputScript(text, "test.input", &events, &error)) << error;
    return events;
}

std::string At(int x, int y) {
    return " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

HouseViewer* Viewer() {
    return GameShell::GetInstance()->GetHouseViewer();
}

// Holds the view still between messages: a glide a drag started is noted (whether one was running) and
// undone, so the script's screen points stay on the same world points.
class HeldView {
public:
    void Hold() { Viewer()->GetScrollOrigin(x_, y_); }
    bool Restore() {
        if (GameShell::GetInstance() == nullptr || Viewer() == nullptr)
            return false;
        const bool gliding = Viewer()->IsSmoothScrolling();
        Viewer()->EndSmoothScroll();
        int32_t x = 0;
        int32_t y = 0;
        Viewer()->GetScrollOrigin(x, y);
        if (x != x_ || y != y_)
            Viewer()->SetScrollOrigin(x_, y_);
        return gliding;
    }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
};

// A tool that notes what reaches it and accepts points as the build tools do, charging for each drag.
class RecordingTool : public cTool {
public:
    int16_t GetToolId() const override { return kToolQuery; }
    int16_t WantsEveryMove() const override { return everyMove; }
    int16_t CentersViewOnDrag() const override { return centres; }
    void MouseDrag(int32_t v, int32_t h, int16_t, const ToolEvent&) override {
        drags.push_back(WorldPoint{v, h});
        centredBefore.push_back(Viewer()->IsSmoothScrolling());
        gToolDragLast = WorldPoint{v, h};
        AddPendingCost(costPerDrag);
    }
    bool CharTyped(uint32_t character, uint32_t) override {
        chars.push_back(character);
        return character == 'm' && takesM-- > 0;
    }
    bool KeyDown(uint32_t key, uint32_t) override {
        keyDowns.push_back(key);
        return false;
    }
    bool KeyUp(uint32_t key, uint32_t) override {
        keyUps.push_back(key);
        return false;
    }

    int16_t everyMove = 0;
    int16_t centres = 0;
    int32_t costPerDrag = 0;
    int takesM = 0;
    std::vector<WorldPoint> drags;
    std::vector<bool> centredBefore;
    std::vector<uint32_t> chars;
    std::vector<uint32_t> keyDowns;
    std::vector<uint32_t> keyUps;
};

bool Same(const WorldPoint& a, const WorldPoint& b) {
    return a.v == b.v && a.h == b.h;
}

TEST_F(ControlProgramTest, KeysReachTheCurrentToolBeforeTheGameViewsOwn) {
    RecordingTool tool;
    tool.takesM = 1;
    int32_t fundsBefore = 0;
    int32_t fundsAfter = 0;
    // The click gives the view the keyboard; the tool takes the first 'm' (the funds key) and lets the
    // second one through.
    const std::string script = "3 click" + At(kAX, kAY) + "5 type m\n7 type m\n";
    ASSERT_EQ(Run(
                  10,
                  [&](HookedApp& app) {
                      app.withGameView = true;
                      app.onStart = [&] {
                          // The shell's tools file is open beside the tools.
                          EXPECT_NE(GameShell::GetInstance()->GetToolSet()->GetResFile()->IsOpen(), 0);
                          fundsBefore = GameShell::GetInstance()->GetSimulator()->GetFunds();
                          SetCurrentTool(&tool);
                      };
                      app.onExit = [&] {
                          fundsAfter = GameShell::GetInstance()->GetSimulator()->GetFunds();
                          SetCurrentTool(nullptr);
                      };
                  },
                  "", "", Script(script)),
              0);
    EXPECT_EQ(tool.chars, (std::vector<uint32_t>{'m', 'm'}));
    EXPECT_EQ(fundsAfter, fundsBefore + 1000);
    EXPECT_EQ(tool.keyDowns, (std::vector<uint32_t>{'M', 'M'}));
    EXPECT_EQ(tool.keyUps, (std::vector<uint32_t>{'M', 'M'}));
}

TEST_F(ControlProgramTest, DragsReachTheToolAndAReleasePaysItsCost) {
    struct Case {
        int16_t everyMove;
        int16_t centres;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.everyMove);
        RecordingTool tool;
        tool.everyMove = c.everyMove;
        tool.centres = c.centres;
        tool.costPerDrag = 30;
        WorldPoint a;
        WorldPoint b;
        int32_t fundsBefore = 0;
        int32_t fundsAfter = 0;
        int32_t pendingAfter = -1;
        HeldView held;
        // Pressed on A, held there for two moves, then dragged to B and let go.
        const std::string script = "3 press" + At(kAX, kAY) + "4 move" + At(kAX, kAY) + "5 move" + At(kAX, kAY) +
                                   "6 move" + At(kBX, kBY) + "7 release" + At(kBX, kBY);
        ASSERT_EQ(Run(
                      10,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              Viewer()->ScreenToWorld(a, kAX, kAY, true);
                              Viewer()->ScreenToWorld(b, kBX, kBY, true);
                              // A tool that centres starts from the point it was pressed on; the other
                              // from nowhere, so its first drag is news.
                              gToolDragLast = c.centres != 0 ? a : WorldPoint{-1, -1};
                              held.Hold();
                              fundsBefore = GameShell::GetInstance()->GetSimulator()->GetFunds();
                              SetCurrentTool(&tool);
                          };
                          // Each drag shows whether it started a glide of its own.
                          app.onMessage = [&](const MSG&) { held.Restore(); };
                          app.onExit = [&] {
                              // The release as the view hands it on: the tool's pending cost is paid.
                              Viewer()->ToolMouseUp(ToolEvent::At(kBX, kBY));
                              fundsAfter = GameShell::GetInstance()->GetSimulator()->GetFunds();
                              pendingAfter = tool.GetPendingCost();
                              SetCurrentTool(nullptr);
                          };
                      },
                      "", "", Script(script)),
                  0);
        ASSERT_FALSE(Same(a, b));
        ASSERT_GE(tool.drags.size(), 2u);
        EXPECT_TRUE(Same(tool.drags.front(), a));
        EXPECT_TRUE(Same(tool.drags.back(), b));
        size_t atA = 0;
        for (const WorldPoint& p : tool.drags)
            atA += Same(p, a) ? 1 : 0;
        // Only a tool that wants every move hears the drags that stay on A.
        if (c.everyMove != 0)
            EXPECT_GE(atA, 2u);
        else
            EXPECT_EQ(atA, 1u);
        for (const bool centred : tool.centredBefore)
            EXPECT_EQ(centred, c.centres != 0);
        EXPECT_EQ(pendingAfter, 0);
        EXPECT_EQ(fundsAfter, fundsBefore - 30 * static_cast<int32_t>(tool.drags.size()));
    }
}

TEST_F(ControlProgramTest, TheCentreToolCentresEvenOnTheStoredPointAndTheQueryToolChangesNothing) {
    struct Case {
        int16_t id;
        bool centres;
    };
    for (const Case c : {Case{kToolCenter, true}, Case{kToolQuery, false}}) {
        SCOPED_TRACE(c.id);
        std::vector<bool> centred;  // after each move with the button held
        WorldPoint a;
        WorldPoint start;
        WorldPoint last;
        int32_t fundsBefore = 0;
        int32_t fundsAfter = 0;
        uint32_t tileBefore[4] = {};
        uint32_t tileAfter[4] = {};
        const auto tile = [&a](uint32_t* out) {
            cRotatableWorld* world = GameShell::GetInstance()->GetHouse()->GetWorld();
            const CTilePt at = a.Tile();
            out[0] = world->GetFloorAt(at);
            out[1] = world->GetGroundAt(at);
            out[2] = world->GetObjectIdAt(at);
            out[3] = world->GetAltitude(at);
        };
        bool pressed = false;
        HeldView held;
        const std::string script =
            "3 press" + At(kAX, kAY) + "4 move" + At(kAX, kAY) + "5 move" + At(kAX, kAY) + "6 release" + At(kAX, kAY);
        ASSERT_EQ(Run(
                      10,
                      [&](HookedApp& app) {
                          app.withGameView = true;
                          app.onStart = [&] {
                              Viewer()->ScreenToWorld(a, kAX, kAY, true);
                              fundsBefore = GameShell::GetInstance()->GetSimulator()->GetFunds();
                              tile(tileBefore);
                              held.Hold();
                              // As a press with the centre tool leaves them.
                              gToolDragStart = c.centres ? a : WorldPoint{-1, -1};
                              gToolDragLast = c.centres ? a : WorldPoint{-1, -1};
                              SetCurrentTool(GameShell::GetInstance()->GetToolSet()->SelectById(c.id, 0));
                          };
                          app.onMessage = [&](const MSG& msg) {
                              const bool gliding = held.Restore();
                              if (pressed)
                                  centred.push_back(gliding);
                              pressed = msg.message == WM_MOUSEMOVE && (msg.wParam & MK_LBUTTON) != 0;
                          };
                          app.onExit = [&] {
                              Viewer()->ToolMouseUp(ToolEvent::At(kAX, kAY));
                              fundsAfter = GameShell::GetInstance()->GetSimulator()->GetFunds();
                              tile(tileAfter);
                              start = gToolDragStart;
                              last = gToolDragLast;
                              SetCurrentTool(nullptr);
                          };
                      },
                      "", "", Script(script)),
                  0);
        // Both moves stayed on the stored point; the centre tool centred the views on each.
        ASSERT_EQ(centred.size(), 2u);
        EXPECT_EQ(centred[0], c.centres);
        EXPECT_EQ(centred[1], c.centres);
        EXPECT_TRUE(Same(last, c.centres ? a : WorldPoint{-1, -1}));
        EXPECT_TRUE(Same(start, a));
        EXPECT_EQ(fundsAfter, fundsBefore);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tileAfter[i], tileBefore[i]) << i;
    }
}

}  // namespace

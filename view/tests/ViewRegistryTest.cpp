// The views' registry and the tools' mouse dispatch: views listed once, newest first; the current tool
// switched with every view told; presses, drags, moves and releases over the house view reaching the
// current tool in world points, drags on the same sixteenth of a tile left out, the object under the
// cursor when the tool wants it, and the pending cost paid on release.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resfile/base/Array2D.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/world/cRotatableWorld.h"
#include "view/house/HouseViewer.h"
#include "view/house/XViewer.h"
#include "view/tests/ViewDeviceFixture.h"
#include "view/tools/cTool.h"

namespace {

// The tests compare behaviour through recordings: views and tools append a line here for each
// notice, and one log shared by them all makes the order between different objects checkable. The
// registry tests match the whole list at once, so a missing, extra or misplaced notice fails. The
// dispatch tests look instead at the calls stored in the tool itself, after sending screen points
// made from known world points through a real house view. SetCurrentTool also writes here, so the
// log has to be emptied around each test.
std::vector<std::string> gHeard;

// A view that notes what the registry asks of it.
class NotingView : public XViewer {
public:
    // Constructing the view is enough to list it: the base class registers it, and its destruction
    // takes it off the list again.
    explicit NotingView(std::string name) : name_(std::move(name)) {}
    void ScreenToWorld(WorldPoint& out, int32_t h, int32_t v, bool) const override {
        // The point passes through unscaled. Arguments arrive as h, v while the log lines and the
        // tool handlers put v first.
        out.v = v;
        out.h = h;
    }
    int32_t ObjectAtPoint(int32_t, int32_t) const override { return 0; }
    void ToolActivated(cTool* tool) override { Note("activated", tool); }
    void ToolDeactivated(cTool* tool) override { Note("deactivated", tool); }
    void Update(bool flag) override { gHeard.push_back(name_ + (flag ? " update 1" : " update 0")); }
    void ScrollTo(int32_t v, int32_t h) override {
        gHeard.push_back(name_ + " scroll " + std::to_string(v) + "," + std::to_string(h));
    }
    void DamageAll() override { gHeard.push_back(name_ + " damage"); }
    void InvalidateTile(const CTilePt& tile) override {
        gHeard.push_back(name_ + " tile " + std::to_string(tile.x) + "," + std::to_string(tile.y));
    }
    // This and the overrides below leave no trace in the log, so a call to one of them cannot
    // upset an expected list.
    bool ShowWalls(WallManager&) override { return false; }
    void CenterOnWorldPoint(int32_t, int32_t) override {}
    void GetViewCentreInWorld(int32_t& v, int32_t& h) const override { v = h = 0; }
    int32_t GetRotation() const override { return 0; }
    void InvalidateScreenRect(const DrawRect&) override {}
    int32_t GetFrameTime() const override { return 0; }

private:
    void Note(const char* what, cTool* tool) {
        // A null tool is a normal argument here: it stands for having no tool before or after a
        // switch, and is logged as "none".
        gHeard.push_back(name_ + " " + what + " " + (tool != nullptr ? std::to_string(tool->GetToolId()) : "none"));
    }
    std::string name_;
};

// A tool that notes what it receives and accepts points as the build tools do.
class NotingTool : public cTool {
public:
    explicit NotingTool(int16_t id) : id_(id) {}
    int16_t GetToolId() const override { return id_; }
    struct Call {
        std::string what;
        int32_t v;
        int32_t h;
        int16_t object;
    };
    // The three answers come from public fields, so a test can change how events are dispatched
    // between two calls without switching tools.
    int16_t WantsEveryMove() const override { return everyMove; }
    int16_t CentersViewOnDrag() const override { return centres; }
    int16_t WantsObjectUnderCursor() const override { return wantsObject; }
    void Activate() override {
        cTool::Activate();
        active = true;
        gHeard.push_back("tool " + std::to_string(GetToolId()) + " activate");
    }
    void Deactivate() override {
        cTool::Deactivate();
        active = false;
        gHeard.push_back("tool " + std::to_string(GetToolId()) + " deactivate");
    }
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent&) override {
        calls.push_back({"move", v, h, object});
    }
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent&) override {
        calls.push_back({"down", v, h, object});
        // Accepting the press moves both shared drag points to it. A following drag at the same
        // point then counts as a repeat, which is why a plain click yields no "drag" call.
        gToolDragStart = WorldPoint{v, h};
        gToolDragLast = WorldPoint{v, h};
    }
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent&) override {
        calls.push_back({"drag", v, h, object});
        gToolDragLast = WorldPoint{v, h};
        // The cost grows with each delivered drag, not with distance: two drags at 25 leave 50
        // pending, and a drag left out adds nothing.
        AddPendingCost(costPerDrag);
    }
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent&) override {
        calls.push_back({"up", v, h, object});
    }
    void PlayCashSound() override { ++cashSounds; }

    std::vector<Call> calls;
    int16_t everyMove = 0;
    int16_t centres = 0;
    int16_t wantsObject = 0;
    int32_t costPerDrag = 0;
    int cashSounds = 0;
    bool active = false;

private:
    int16_t id_;
};

class ViewRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { gHeard.clear(); }
    void TearDown() override {
        // The tool goes before the log is cleared, because dropping it logs notices of its own.
        // This runs after the test body's locals are destroyed, so a test that installs a local
        // tool must set the current tool back to null itself.
        SetCurrentTool(nullptr);
        gHeard.clear();
    }
};

TEST_F(ViewRegistryTest, ViewsAreListedOnceNewestFirstAndLeaveWhenDestroyed) {
    NotingView a("a");
    auto b = std::make_unique<NotingView>("b");
    NotingView c("c");
    // Both are already listed since construction. Registering again must neither double them nor
    // move them to the front, so the order stays c, b, a.
    b->Register();
    a.Register();
    RedrawAllViewers(1);
    DamageAllViewers();
    EXPECT_EQ(gHeard,
              (std::vector<std::string>{"c update 1", "b update 1", "a update 1", "c damage", "b damage", "a damage"}));
    gHeard.clear();
    // Destroying the middle view checks that its neighbours stay linked: c and a must still hear
    // everything that follows.
    b.reset();
    InvalidateTileInViewers(CTilePt(5, 7));
    ScrollViewersTo(80, 96);
    RedrawAllViewers(0);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"c tile 5,7", "a tile 5,7", "c scroll 80,96", "a scroll 80,96",
                                                "c update 0", "a update 0"}));
    c.Unregister();
    // Unregistering a view that is not listed must change nothing; a has to remain first.
    c.Unregister();
    EXPECT_FALSE(c.IsRegistered());
    EXPECT_EQ(XViewer::GetFirst(), &a);
    // Unlike a repeated call while listed, registering after leaving counts as new, so c returns
    // to the front.
    c.Register();
    EXPECT_EQ(XViewer::GetFirst(), &c);
}

TEST_F(ViewRegistryTest, SwitchingTheToolTellsTheToolsAndEveryView) {
    NotingView a("a");
    NotingView b("b");
    NotingTool one(1);
    NotingTool two(2);
    struct Step {
        cTool* tool;
        std::vector<std::string> heard;
    };
    // In each step the old tool is deactivated, then the new one activated, and only then are the
    // views told, b before a as the newer. Each view hears both halves before the next view hears
    // anything. The last step goes from null to null: no tool has anything to log, yet the views
    // are still told.
    const Step steps[] = {
        {&one, {"tool 1 activate", "b deactivated none", "b activated 1", "a deactivated none", "a activated 1"}},
        {&two,
         {"tool 1 deactivate", "tool 2 activate", "b deactivated 1", "b activated 2", "a deactivated 1",
          "a activated 2"}},
        {nullptr, {"tool 2 deactivate", "b deactivated 2", "b activated none", "a deactivated 2", "a activated none"}},
        {nullptr, {"b deactivated none", "b activated none", "a deactivated none", "a activated none"}},
    };
    for (const Step& step : steps) {
        gHeard.clear();
        SetCurrentTool(step.tool);
        EXPECT_EQ(gCurrentTool, step.tool);
        EXPECT_EQ(gHeard, step.heard);
    }
    EXPECT_FALSE(one.active);
    EXPECT_FALSE(two.active);
}

// Mouse events over the house view on a flat lot.
class ToolDispatchTest : public ViewRegistryTest {
protected:
    void SetUp() override {
        ViewRegistryTest::SetUp();
        house.Create();
        viewer = std::make_unique<HouseViewer>();
        // The rectangle is top, left, bottom, right, so it matches the 640 by 480 surfaces. The
        // house has to be created before the view is given it.
        viewer->Init(MacRect{0, 0, 480, 640}, &house);
        // World points count sixteenths of a tile, so 20 * 16 = 320 is the corner of tile 20.
        // Centring there keeps the tests' points near the middle of the view.
        viewer->CenterOn(20 * 16, 20 * 16, false, true);
        savedSimulator = gCurrentSimulator;
        gCurrentSimulator = house.GetSimulator();
        // No point on the lot equals this, so a drag point left by an earlier test cannot make a
        // first drag look like a repeat.
        gToolDragLast = WorldPoint{-1, -1};
        SetCurrentTool(&tool);
    }
    void TearDown() override {
        SetCurrentTool(nullptr);
        // The global must stop pointing at this house's simulator before the house member is
        // destroyed, which happens after TearDown.
        gCurrentSimulator = savedSimulator;
        viewer.reset();
        ViewRegistryTest::TearDown();
    }
    // The screen point of a world point on the lot.
    ToolEvent At(int32_t v, int32_t h, uint16_t modifiers = 0) const {
        int32_t x = 0;
        int32_t y = 0;
        // The result depends on the view's zoom and scroll at this moment, so events must be made
        // after any change to either and not kept across one.
        viewer->WorldPointToScreen(x, y, v, h);
        return ToolEvent::At(x, y, modifiers);
    }

    ViewDeviceFixture surfaces{640, 480};
    House house;
    std::unique_ptr<HouseViewer> viewer;
    NotingTool tool{7};
    cSimulator* savedSimulator = nullptr;
};

TEST_F(ToolDispatchTest, EventsReachTheToolInWorldPoints) {
    struct Case {
        int32_t v;
        int32_t h;
    };
    // Whole tiles and points inside them, in sixteenths; the view finds them again from the screen.
    const Case cases[] = {
        {20 * 16, 20 * 16}, {20 * 16 + 8, 21 * 16 + 4}, {18 * 16 + 12, 19 * 16 + 2}, {23 * 16 + 6, 17 * 16 + 14}};
    for (const Case& c : cases) {
        tool.calls.clear();
        ASSERT_TRUE(viewer->ToolMouseDown(At(c.v, c.h)));
        // With false the pointer moves without dragging, so the tool hears "move" although a press
        // came before.
        EXPECT_TRUE(viewer->ToolMouseMove(At(c.v, c.h), false));
        viewer->ToolMouseUp(At(c.v, c.h));
        ASSERT_EQ(tool.calls.size(), 3u);
        EXPECT_EQ(tool.calls[0].what, "down");
        EXPECT_EQ(tool.calls[1].what, "move");
        EXPECT_EQ(tool.calls[2].what, "up");
        for (const NotingTool::Call& call : tool.calls) {
            // The tile must match exactly, while the sixteenth may be off by one since the trip
            // through whole pixels rounds. For 23 * 16 + 6 = 374, a result of 373 to 375 passes
            // and is still tile 23. At 320 a result of 319 would fail, being tile 19.
            EXPECT_EQ(call.v >> 4, c.v >> 4) << call.what;
            EXPECT_EQ(call.h >> 4, c.h >> 4) << call.what;
            EXPECT_LE(std::abs(call.v - c.v), 1) << call.what << " " << c.v;
            EXPECT_LE(std::abs(call.h - c.h), 1) << call.what << " " << c.h;
            EXPECT_EQ(call.object, 0);
        }
    }
}

TEST_F(ToolDispatchTest, ADragOnTheSameSixteenthIsLeftOutUnlessTheToolWantsEveryMove) {
    // At zoom 3 a sixteenth of a tile is 4 pixels across and 2 down: the press lands in the middle of one.
    viewer->SetZoom(3);
    for (const int16_t every : {0, 1}) {
        tool.everyMove = every;
        tool.calls.clear();
        const ToolEvent corner = At(20 * 16, 20 * 16);
        // The corner is the top of the sixteenth's diamond, 4 pixels high here. Two pixels down is
        // its centre, so the later step of one pixel sideways stays inside it.
        const ToolEvent press = ToolEvent::At(corner.H(), corner.V() + 2);
        viewer->ToolMouseDown(press);
        // The press's own drag at its point is news only to a tool that wants every move.
        const size_t afterPress = tool.calls.size();
        // Two calls are the press and its own drag; one is the press alone.
        EXPECT_EQ(afterPress, every != 0 ? 2u : 1u);
        // The same screen point again, and a point one pixel over on the same sixteenth.
        EXPECT_EQ(viewer->ToolMouseMove(press, true), every != 0);
        // The return value tells whether the drag was delivered, so it must follow the tool's
        // wish.
        EXPECT_EQ(viewer->ToolMouseMove(ToolEvent::At(press.H() + 1, press.V()), true), every != 0);
        // A sixteenth further along is always delivered.
        EXPECT_TRUE(viewer->ToolMouseMove(At(20 * 16 + 6, 20 * 16 + 6), true));
        EXPECT_EQ(tool.calls.back().what, "drag");
        viewer->ToolMouseUp(At(20 * 16 + 6, 20 * 16 + 6));
    }
}

TEST_F(ToolDispatchTest, TheObjectUnderTheCursorOnlyWhenTheToolWantsIt) {
    // Object 9 goes on tile (20, 20) of level 1. The first move points at the middle of that tile,
    // the second at tile (25, 25), which has none and gives 0 in both rounds.
    house.GetWorld()->Objects(1).Set<uint16_t>(20, 20, 9);
    for (const int16_t wants : {0, 1}) {
        tool.wantsObject = wants;
        tool.calls.clear();
        viewer->ToolMouseMove(At(20 * 16 + 8, 20 * 16 + 8), false);
        viewer->ToolMouseMove(At(25 * 16 + 8, 25 * 16 + 8), false);
        ASSERT_EQ(tool.calls.size(), 2u);
        EXPECT_EQ(tool.calls[0].object, wants != 0 ? 9 : 0);
        EXPECT_EQ(tool.calls[1].object, 0);
    }
}

TEST_F(ToolDispatchTest, AReleasePaysThePendingCostWithTheCashSound) {
    cSimulator& simulator = *house.GetSimulator();
    struct Case {
        int32_t costPerDrag;
        uint16_t modifiers;
        int sounds;
        int32_t spent;
    };
    // Two drags are delivered per case, so 25 spends 50 and leaves 950, while -10 gives back 20
    // and leaves 1020, still with one sound. A zero cost is silent. With kNoRelease nothing is
    // paid and the tool gets no "up", so its last call stays the second drag.
    const Case cases[] = {{0, 0, 0, 0}, {25, 0, 1, 50}, {-10, 0, 1, -20}, {25, ToolEvent::kNoRelease, 0, 0}};
    for (const Case& c : cases) {
        simulator.SetFunds(1000);
        tool.costPerDrag = c.costPerDrag;
        tool.cashSounds = 0;
        tool.calls.clear();
        viewer->ToolMouseDown(At(20 * 16, 20 * 16));
        // Each drag goes a whole tile further, so neither is left out as a repeat and the cost is
        // added exactly twice.
        viewer->ToolMouseMove(At(20 * 16, 21 * 16), true);
        viewer->ToolMouseMove(At(20 * 16, 22 * 16), true);
        viewer->ToolMouseUp(At(20 * 16, 22 * 16, c.modifiers));
        EXPECT_EQ(tool.cashSounds, c.sounds) << c.costPerDrag;
        EXPECT_EQ(simulator.GetFunds(), 1000 - c.spent) << c.costPerDrag;
        EXPECT_EQ(tool.calls.back().what, c.modifiers != 0 ? "drag" : "up");
        // The tool lives through all the cases, so any cost still pending is taken off before it
        // can be added to the next case's.
        tool.RemovePendingCost(tool.GetPendingCost());
    }
}

TEST_F(ToolDispatchTest, AToolThatCentresTheViewScrollsToItsLastPointWhileDragging) {
    tool.centres = 1;
    viewer->ToolMouseDown(At(20 * 16, 20 * 16));
    viewer->ToolMouseMove(At(24 * 16, 20 * 16), true);
    EXPECT_TRUE(viewer->IsSmoothScrolling());
    // The scroll is ended by hand so that the check below can only see one started by the second
    // drag.
    viewer->EndSmoothScroll();
    tool.centres = 0;
    viewer->ToolMouseMove(At(26 * 16, 20 * 16), true);
    EXPECT_FALSE(viewer->IsSmoothScrolling());
}

TEST_F(ToolDispatchTest, WithoutACurrentToolNothingIsDelivered) {
    // SetUp installed the tool, so it is dropped first. It stays alive as a member, and its empty
    // call list shows that no event still reached it, including the release, which returns nothing
    // to check.
    SetCurrentTool(nullptr);
    EXPECT_FALSE(viewer->ToolMouseDown(At(20 * 16, 20 * 16)));
    EXPECT_FALSE(viewer->ToolMouseMove(At(20 * 16, 20 * 16), true));
    EXPECT_FALSE(viewer->ToolMouseMove(At(20 * 16, 20 * 16), false));
    viewer->ToolMouseUp(At(20 * 16, 20 * 16));
    EXPECT_TRUE(tool.calls.empty());
}

}  // namespace

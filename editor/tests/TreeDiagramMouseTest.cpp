// The diagram's mouse protocol as scripts of presses, moves and releases with Shift, Ctrl and Alt on
// both buttons, each checked by the links, selection, order, marks and sizes it leaves and by what the
// viewer was told.
#include <gtest/gtest.h>

#include <functional>

#include "editor/tests/TreeDiagramTestSupport.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "host/Menus.h"

namespace {

enum Event { LDown, LMove, LUp, RDown, RMove, RUp };

// One mouse event. A box created at MacPoint{100, 150} is therefore pressed at x 150, y 100.
struct Step {
    Event event;
    int32_t x;
    int32_t y;
    // Modifiers belong to the single step and do not carry over, so a drag with Shift held repeats
    // the flag on its move and release.
    uint32_t flags = 0;
};

constexpr uint32_t kShift = kJXModShift;
constexpr uint32_t kCtrl = kJXModControl;

// Calls the handlers directly and adds nothing between steps: a script that goes from press to
// release without a move tests exactly that.
void Play(TreeDiagram& diagram, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        switch (s.event) {
            case LDown:
                diagram.MouseDown(s.x, s.y, s.flags);
                break;
            case LMove:
                diagram.MouseMove(s.x, s.y, s.flags);
                break;
            case LUp:
                diagram.MouseUp(s.x, s.y, s.flags);
                break;
            case RDown:
                diagram.RightMouseDown(s.x, s.y, s.flags);
                break;
            case RMove:
                diagram.RightMouseMove(s.x, s.y, s.flags);
                break;
            case RUp:
                diagram.RightMouseUp(s.x, s.y, s.flags);
                break;
        }
    }
}

// What the viewer heard of links, layout and marks, in order.
std::string Reported(const RecordingViewer& viewer) {
    std::string out;
    // Other recorded calls are left out so that they cannot disturb the comparison. Repeats are
    // kept, so a change reported twice would not match a single expected name.
    for (const std::string& call : viewer.calls)
        if (call == "LinksChanged" || call == "CommentOrLayoutChanged" || call == "BreakpointToggled")
            out += (out.empty() ? "" : ",") + call;
    return out;
}

// Two node boxes: serial 0 at (100, 150), frame (65, 60, 135, 240), its true port's centre at x 105 and
// its false port's at x 195, both at y 125, its grip at (237, 132), its comment column's strip from x
// 186; serial 1 at (100, 450).
struct Setup {
    std::function<void(TreeDiagram&)> extra;
};

const auto kNoExtra = [](TreeDiagram&) {};
// Nothing links to this end box, so it is an orphan from the start. As the third box made, it gets
// serial 2.
const auto kEndBox = [](TreeDiagram& d) { d.CreateBox(MacPoint{300, 100}, kTreeBoxReturnTrue, -1, nullptr, false); };
// The same end box, but reached from node 0's true exit, so redirecting that exit leaves it
// without a caller.
const auto kLinkedEnd = [](TreeDiagram& d) {
    d.GetNodeBox(0)->trueSuccessor = d.CreateBox(MacPoint{300, 100}, kTreeBoxReturnTrue, -1, nullptr, false);
};

TEST(TreeDiagramMouseTest, ScriptsLeaveTheirLinksSelectionOrderAndMarks) {
    struct Case {
        const char* what;
        std::function<void(TreeDiagram&)> setup;
        // Actions that the viewer will not permit in this case.
        std::vector<int16_t> refused;
        std::vector<Step> steps;
        // Boxes in list order: serial and kind (N node, T return true, F return false), * when
        // selected, ! when marked, @ centre as vertical, horizontal. Then come a size that differs
        // from the default, c with a changed comment column, and T or F with the serial that the
        // exit leads to.
        std::string expected;
        // The calls Reported is to give; empty where the script must leave the viewer untold.
        std::string reported;
    };
    // In the first case the pointer goes from (100, 100) to (130, 140), so the centre moves 40
    // down and 30 across to 140,180, and the release counts as well as the move. The grip keeps
    // the top left corner (65, 60) in place: at the least size, 54 + 70 = 124 by 60, the centre is
    // 65 + 30 = 95 and 60 + 62 = 122; at 250 x 170 it is 150,185. Dragging the column's strip 20
    // to the left widens the column from 54 to 74.
    const Case cases[] = {
        {"a press selects and a drag moves the selection",
         kNoExtra,
         {},
         {{LDown, 100, 100}, {LMove, 120, 130}, {LUp, 130, 140}},
         "0N* @140,180; 1N @100,450",
         "CommentOrLayoutChanged"},
        {"a true port dragged onto another box links to it",
         kNoExtra,
         {},
         {{LDown, 105, 125}, {LMove, 450, 100}, {LUp, 450, 100}},
         "0N* @100,150 T1; 1N @100,450",
         "LinksChanged"},
        {"a box can link to itself",
         kNoExtra,
         {},
         {{LDown, 105, 125}, {LUp, 100, 90}},
         "0N* @100,150 T0; 1N @100,450",
         "LinksChanged"},
        {"released right of the port over nothing: a return false box there",
         kNoExtra,
         {},
         {{LDown, 105, 125}, {LUp, 300, 300}},
         "0N* @100,150 T2; 1N @100,450; 2F @300,300",
         "LinksChanged"},
        {"released left of it: a return true box",
         kNoExtra,
         {},
         {{LDown, 195, 125}, {LUp, 20, 300}},
         "0N* @100,150 F2; 1N @100,450; 2T @300,20",
         "LinksChanged"},
        {"released inside the port: no link, but orphaned end boxes go",
         kEndBox,
         {},
         {{LDown, 105, 125}, {LUp, 110, 128}},
         "0N* @100,150; 1N @100,450",
         ""},
        {"linking a port elsewhere drops the end box it left",
         kLinkedEnd,
         {},
         {{LDown, 105, 125}, {LUp, 450, 100}},
         "0N* @100,150 T1; 1N @100,450",
         "LinksChanged"},
        {"Ctrl-click on an end box puts it first; node 0 is still the entry",
         kLinkedEnd,
         {},
         {{LDown, 100, 300, kCtrl}, {LUp, 100, 300, kCtrl}},
         "2T* @300,100; 0N @100,150 T2; 1N @100,450",
         ""},
        {"Shift-click adds to the selection",
         kNoExtra,
         {},
         {{LDown, 100, 100}, {LUp, 100, 100}, {LDown, 450, 100, kShift}, {LUp, 450, 100, kShift}},
         "0N* @100,150; 1N* @100,450",
         "CommentOrLayoutChanged"},
        {"Ctrl-Shift-click marks a node",
         kNoExtra,
         {},
         {{LDown, 100, 100, kCtrl | kShift}, {LUp, 100, 100, kCtrl | kShift}},
         "0N*! @100,150; 1N @100,450",
         "BreakpointToggled"},
        {"the grip never makes a box narrower than its column + 70 or lower than 60",
         kNoExtra,
         {},
         {{LDown, 237, 132}, {LMove, 100, 80}, {LUp, 100, 80}},
         "0N* @95,122 124x60; 1N @100,450",
         "CommentOrLayoutChanged"},
        {"nor wider than 250 or higher than 170",
         kNoExtra,
         {},
         {{LDown, 237, 132}, {LUp, 900, 900}},
         "0N* @150,185 250x170; 1N @100,450",
         "CommentOrLayoutChanged"},
        {"the comment column's strip widens the column",
         kNoExtra,
         {},
         {{LDown, 188, 100}, {LMove, 168, 100}, {LUp, 168, 100}},
         "0N* @100,150 c74; 1N @100,450",
         "CommentOrLayoutChanged"},
        {"a press on nothing pans everything with the mouse",
         kNoExtra,
         {},
         {{LDown, 300, 300}, {LMove, 310, 320}, {LUp, 310, 320}},
         "0N @120,160; 1N @120,460",
         ""},
        {"moving refused: the press only selects",
         kNoExtra,
         {kTreeActionLayout},
         {{LDown, 100, 100}, {LMove, 200, 200}, {LUp, 200, 200}},
         "0N* @100,150; 1N @100,450",
         ""},
        {"a right click marks a node",
         kNoExtra,
         {},
         {{RDown, 100, 100}, {RUp, 100, 100}},
         "0N*! @100,150; 1N @100,450",
         "BreakpointToggled"},
        {"a right click on an end box does nothing",
         kEndBox,
         {},
         {{RDown, 100, 300}, {RUp, 100, 300}},
         "0N @100,150; 1N @100,450; 2T @300,100",
         ""},
        {"a right band selects the boxes it meets and replaces the selection",
         [](TreeDiagram& d) { d.GetNodeBox(1)->selected = 1; },
         {},
         {{RDown, 20, 20}, {RMove, 250, 150}, {RUp, 250, 150}},
         "0N* @100,150; 1N @100,450",
         ""},
        {"with Shift the band deselects a selected box",
         [](TreeDiagram& d) { d.GetNodeBox(0)->selected = 1; },
         {},
         {{RDown, 20, 20, kShift}, {RMove, 250, 150, kShift}, {RUp, 250, 150, kShift}},
         "0N @100,150; 1N @100,450",
         ""},
        {"Shift-right drag redirects the arrows entering a box",
         [](TreeDiagram& d) {
             // Node 1 supplies the arrow entering box 0, which the drag is to move.
             d.GetNodeBox(1)->trueSuccessor = d.GetNodeBox(0);
             // The drop target becomes serial 2, so node 1's exit must change from T0 to T2.
             d.CreateBox(MacPoint{300, 300}, kTreeBoxNode, -1, nullptr, false);
         },
         {},
         {{RDown, 100, 100, kShift}, {RMove, 300, 300, kShift}, {RUp, 300, 300, kShift}},
         "0N @100,150; 1N @100,450 T2; 2N* @300,300",
         "LinksChanged"},
        {"Ctrl-right drag to nothing duplicates the box there",
         kNoExtra,
         {},
         {{RDown, 100, 100, kCtrl}, {RUp, 150, 300, kCtrl}},
         "0N* @100,150; 1N @100,450; 2N* @300,150",
         "LinksChanged"},
        {"Ctrl-right drag onto another box swaps them and keeps the tree's shape",
         [](TreeDiagram& d) { d.GetNodeBox(0)->trueSuccessor = d.GetNodeBox(1); },
         {},
         {{RDown, 100, 100, kCtrl}, {RUp, 450, 100, kCtrl}},
         "0N* @100,450; 1N @100,150 T0",
         "LinksChanged"},
    };
    for (const Case& c : cases) {
        RecordingViewer viewer;
        // Refusals are in place before the diagram exists, so they hold for the whole script.
        viewer.refused.insert(c.refused.begin(), c.refused.end());
        TreeDiagram diagram(nullptr, &viewer, kScopePrivate);
        diagram.CreateBox(MacPoint{100, 150}, kTreeBoxNode, -1, nullptr, false);
        diagram.CreateBox(MacPoint{100, 450}, kTreeBoxNode, -1, nullptr, false);
        // Runs after the two standard boxes exist, because the setups look them up by index and
        // count on serial 2 for what they add.
        c.setup(diagram);
        Play(diagram, c.steps);
        EXPECT_EQ(DescribeDiagram(diagram), c.expected) << c.what;
        EXPECT_EQ(Reported(viewer), c.reported) << c.what;
        // Whatever the script did, the release must end the drag and empty the band; otherwise a
        // later move would go on with a gesture that is over.
        EXPECT_EQ(diagram.GetDragMode(), kTreeDragNone) << c.what;
        EXPECT_TRUE(MacEmptyRect(&diagram.GetBand())) << c.what;
    }
}

TEST(TreeDiagramMouseTest, NoPressOrDragCarriesABoxPastTheCentreLimit) {
    // Box 0 near the limit at (2990, 2960): frame (2955, 2870, 3025, 3050), its true port's centre at
    // (3015, 2915), its grip at (3022, 3047); box 1 at (100, 450).
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string expected;  // empty: only that every box stays inside
        // Two unless the script creates a box.
        int16_t boxes = 2;     // node and end boxes afterwards
    };
    // The limit is 3000 on either axis. Box 0 has 10 left vertically and 40 horizontally, so the
    // 400 pixel pan is cut to that and box 1 goes from 100,450 to 110,490. For the grip, the top
    // left corner (2955, 2870) stays: the width reaches 250 with its centre at 2995, but the
    // height stops at 2 * (3000 - 2955) = 90, short of the usual 170.
    const Case cases[] = {
        {"the selection dragged past it stops there",
         {{LDown, 2960, 2990}, {LMove, 3360, 3390}, {LUp, 3360, 3390}},
         "0N* @3000,3000; 1N @100,450"},
        {"a pan stops where the farthest box reaches it",
         {{LDown, 1000, 1000}, {LMove, 4000, 4000}, {LUp, 4000, 4000}},
         "0N @3000,3000; 1N @110,490"},
        {"the grip grows the box no further than its centre may go",
         {{LDown, 3047, 3022}, {LUp, 3900, 3900}},
         "0N* @3000,2995 250x90; 1N @100,450"},
        {"an end box made past it by a released link", {{LDown, 2915, 3015}, {LUp, 3300, 3200}}, "", 3},
        {"a duplicate dropped past it", {{RDown, 2960, 2990, kCtrl}, {RUp, 3400, 3300, kCtrl}}, "", 3},
    };
    for (const Case& c : cases) {
        RecordingViewer viewer;
        TreeDiagram diagram(nullptr, &viewer, kScopePrivate);
        diagram.CreateBox(MacPoint{2990, 2960}, kTreeBoxNode, -1, nullptr, false);
        diagram.CreateBox(MacPoint{100, 450}, kTreeBoxNode, -1, nullptr, false);
        Play(diagram, c.steps);
        // The cases without a description leave the exact resting place open, and are held to the
        // box count and the limit alone.
        if (!c.expected.empty()) {
            EXPECT_EQ(DescribeDiagram(diagram), c.expected) << c.what;
        }
        int16_t ends = 0;
        EXPECT_EQ(diagram.CountBoxes(&ends) + ends, c.boxes) << c.what;
        // Checks the boxes the script did not touch as well, since a pan moves them too.
        for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext())
            EXPECT_TRUE(b->CentreWithinLimit()) << c.what << ": " << b->centre.v << "," << b->centre.h;
        // The check for corrupt positions must accept a layout that the mouse can produce.
        EXPECT_FALSE(diagram.PositionsLookCorrupt()) << c.what;
    }
}

TEST(TreeDiagramMouseTest, CommentBoxesMoveResizeToTheirLeastAndCloseOnlyWhenReleasedOnTheSquare) {
    // A new comment box: rectangle (20, 190, 70, 290); bounds (6, 186, 81, 295); close square (9, 189, 15,
    // 195); grip (73, 287, 80, 294).
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int16_t> rect;  // empty: the box is gone
        std::vector<int16_t> bounds;
    };
    // The bounds lie outside the rectangle by 14 above, 4 left, 11 below and 5 right. The body
    // drag moves both by 20 down and 10 across. At the smallest size the bounds are (6, 186, 41,
    // 206), 20 wide and 35 high, which leaves a rectangle ending at 41 - 11 = 30 and 206 - 5 =
    // 201.
    const Case cases[] = {
        {"the body moves",
         {{LDown, 250, 40}, {LMove, 260, 60}, {LUp, 260, 60}},
         {40, 200, 90, 300},
         {26, 196, 101, 305}},
        {"the grip resizes to no less than 20 x 35 bounds",
         {{LDown, 290, 76}, {LMove, 0, 0}, {LUp, 0, 0}},
         {20, 190, 30, 201},
         {6, 186, 41, 206}},
        {"a press and release on the close square deletes it", {{LDown, 192, 12}, {LUp, 192, 12}}, {}, {}},
        {"released off the square it stays", {{LDown, 192, 12}, {LUp, 250, 40}}, {20, 190, 70, 290}, {6, 186, 81, 295}},
    };
    for (const Case& c : cases) {
        RecordingViewer viewer;
        TreeDiagram diagram(nullptr, &viewer, kScopePrivate);
        diagram.AddComment();
        Play(diagram, c.steps);
        if (c.rect.empty()) {
            EXPECT_EQ(diagram.Comments().Count(), 0) << c.what;
            // A deleted comment leaves nothing to measure, so the case ends before the lookup
            // below.
            continue;
        }
        // Stops the test on a wrong count, because Get(0) needs a comment to be there.
        ASSERT_EQ(diagram.Comments().Count(), 1) << c.what;
        const TreeComment* comment = diagram.Comments().Get(0);
        const MacRect& r = comment->Rect();
        const MacRect& b = comment->Bounds();
        EXPECT_EQ((std::vector<int16_t>{r.top, r.left, r.bottom, r.right}), c.rect) << c.what;
        EXPECT_EQ((std::vector<int16_t>{b.top, b.left, b.bottom, b.right}), c.bounds) << c.what;
    }
}

TEST(TreeDiagramMouseTest, CaseMenuItemsSkipTheBoxOwnIndexAndSwapNodeOrder) {
    // Menu items count from 1 and leave out the box's own index. For box 2 of four the items stand
    // for 0, 1 and 3: below its own index the case is the item minus one, and from there on it
    // equals the item.
    EXPECT_EQ(TreeDiagram::CaseForMenuItem(1, 2), 0);
    EXPECT_EQ(TreeDiagram::CaseForMenuItem(2, 2), 1);
    EXPECT_EQ(TreeDiagram::CaseForMenuItem(3, 2), 3);
    EXPECT_EQ(TreeDiagram::CaseForMenuItem(1, 0), 1);
    TreeDiagram diagram;
    diagram.SetTreeType(kTreeTypeSwitchDiagram);
    for (int16_t i = 0; i < 4; ++i)
        diagram.CreateBox(MacPoint{100, static_cast<int16_t>(100 + 200 * i)}, kTreeBoxNode, -1, nullptr, false);
    diagram.CreateBox(MacPoint{300, 100}, kTreeBoxReturnFalse, -1, nullptr, false);
    // The first and fourth nodes trade places in the list; the nodes between them and the end box
    // stay where they were.
    diagram.SwapNodeOrder(diagram.GetNodeBox(0), 3);
    std::vector<int16_t> serials;
    for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext())
        serials.push_back(b->serial);
    EXPECT_EQ(serials, (std::vector<int16_t>{3, 1, 2, 0, 4}));
    // The serial stays with the box while the label follows its place, so box 0 is now the last
    // case and the default.
    EXPECT_EQ(diagram.GetNodeBox(3)->CaseLabel(), "case 3, default:");
}

// A viewer whose window scrolls while a link is dragged past its edge: the diagram moves under the mouse
// by what the window scrolled, and the link lands on the box under the release point.
class ScrollingViewer : public RecordingViewer {
public:
    bool AutoScroll(int32_t x, int32_t y, int32_t* dh, int32_t* dv) override {
        // Noted before the decision, so requests that cause no scrolling are seen by the test too.
        asked.push_back({x, y});
        // Column 600 plays the window's edge. Until the test sets the diagram there is nothing to
        // scroll.
        if (x < 600 || diagram == nullptr)
            return false;
        *dh = 300;
        *dv = 0;
        // The amount is reported through dh and also applied here: the boxes move 300 to the left,
        // from 450 to 150 for box 1.
        diagram->ScrollBy(0, 300);
        return true;
    }
    // Set after construction, because the diagram needs its viewer first. Not owned.
    TreeDiagram* diagram = nullptr;
    std::vector<std::pair<int32_t, int32_t>> asked;
};

TEST(TreeDiagramMouseTest, ALinkDraggedPastTheWindowScrollsAndLandsOnTheBoxThenUnderTheMouse) {
    ScrollingViewer viewer;
    TreeDiagram diagram(nullptr, &viewer, kScopePrivate);
    viewer.diagram = &diagram;
    diagram.CreateBox(MacPoint{100, 150}, kTreeBoxNode, -1, nullptr, false);
    diagram.CreateBox(MacPoint{100, 450}, kTreeBoxNode, -1, nullptr, false);
    // Starts on box 0's true port. The move to x 700 scrolls box 1 to x 150, so the release there
    // must find it at its new place and not at the old 450.
    Play(diagram, {{LDown, 105, 125}, {LMove, 300, 100}, {LMove, 700, 100}, {LUp, 150, 100}});
    // The press and both moves ask for scrolling; the release does not.
    EXPECT_EQ(viewer.asked, (std::vector<std::pair<int32_t, int32_t>>{{105, 125}, {300, 100}, {700, 100}}));
    EXPECT_EQ(DescribeDiagram(diagram), "0N* @100,-150 T1; 1N @100,150");
    EXPECT_EQ(Reported(viewer), "LinksChanged");
}

// The case menu as the user sees it: every other node's index, in order; choosing one swaps the box
// into that place.
class ChoosingTracker : public host::MenuTracker {
public:
    // Stands in for the popup: it notes the position and the item texts, then answers at once with
    // the preset command, where 0 means that the user dismissed the menu.
    UINT Track(HMENU menu, UINT, int x, int y, HWND) override {
        where = {x, y};
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[16] = {};
            // The text is fetched by command id, so the id is first looked up from the position.
            GetMenuStringA(menu, GetMenuItemID(menu, i), text, sizeof text, MF_BYCOMMAND);
            items.push_back(text);
        }
        return choice;
    }
    UINT choice = 0;
    std::pair<int, int> where;
    std::vector<std::string> items;
};

TEST(TreeDiagramMouseTest, TheCaseMenuListsTheOtherCasesAndTheChoiceSwapsTheBoxIntoIt) {
    const struct {
        UINT choice;
        std::vector<int16_t> order;
        // What ChooseCase returns: false when the menu is dismissed and the order stays as it was.
        bool chosen;
    } cases[] = {
        {0, {0, 1, 2, 3}, false},  // dismissed
        {1, {1, 0, 2, 3}, true},   // "0"
        {3, {0, 3, 2, 1}, true},   // "3"
    };
    for (const auto& c : cases) {
        ChoosingTracker tracker;
        tracker.choice = c.choice;
        // The tracker is installed for the whole program and lives on this stack frame, so the
        // previous one is saved here and put back before the checks and before the tracker goes
        // out of scope.
        host::MenuTracker* before = host::InstalledMenuTracker();
        host::InstallMenuTracker(&tracker);
        TreeDiagram diagram;
        diagram.SetTreeType(kTreeTypeSwitchDiagram);
        for (int16_t i = 0; i < 4; ++i)
            diagram.CreateBox(MacPoint{100, static_cast<int16_t>(100 + 200 * i)}, kTreeBoxNode, -1, nullptr, false);
        // The menu is opened for box 1, so item 1 is case 0 and item 3 is case 3: choosing 3 swaps
        // the second and fourth nodes and gives 0, 3, 2, 1.
        EXPECT_EQ(diagram.ChooseCase(diagram.GetNodeBox(1), MacPoint{40, 30}), c.chosen) << c.choice;
        host::InstallMenuTracker(before);
        EXPECT_EQ(tracker.items, (std::vector<std::string>{"0", "2", "3"}));
        // The point is given as vertical 40, horizontal 30, and the tracker receives x first, so
        // the pair comes out the other way round.
        EXPECT_EQ(tracker.where, (std::pair<int, int>{30, 40}));
        std::vector<int16_t> serials;
        for (const TreeDiagramBox* b = diagram.FirstBox(); b != nullptr; b = b->GetNext())
            serials.push_back(b->serial);
        EXPECT_EQ(serials, c.order) << c.choice;
    }
}

}  // namespace

// The window tree: drawing order and dirty handling, geometry, search and the routing of input.
#include <gtest/gtest.h>

#include "framework/gfx/tests/WinTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class WindowTest : public WinMgrTest {};

TEST_F(WindowTest, DrawPaintsDirtyWindowsAndEverythingAboveThemBackToFront) {
    RecordingWin* a = MakeChild(root, "a", {10, 10, 200, 200});
    RecordingWin* a1 = MakeChild(a, "a1", {5, 5, 50, 50});
    RecordingWin* b = MakeChild(root, "b", {100, 100, 300, 300});  // added last: in front of a
    struct Step {
        const char* what;
        std::function<void()> change;
        Log painted;
    };
    // The steps build on one another. a reaches to 200 and b starts at 100, so repainting a would
    // cover part of b, which therefore has to follow. a1 covers 15 to 60 on the screen and stays
    // clear of b, so it is painted alone. Raising a puts b underneath and reverses their order.
    const Step steps[] = {
        {"first frame", [] {}, {"root paint", "a paint", "a1 paint", "b paint"}},
        {"nothing dirty", [] {}, {}},
        {"a leaf", [&] { a1->Invalidate(); }, {"a1 paint"}},
        {"a repaint forces its children and the sibling above that it lies under",
         [&] { a->Invalidate(); },
         {"a paint", "a1 paint", "b paint"}},
        {"raising a changes the order",
         [&] {
             root->BringChildToFront(a);
             root->Invalidate();
         },
         {"root paint", "b paint", "a paint", "a1 paint"}},
        {"hiding a repaints its ancestors and skips it", [&] { a->Hide(); }, {"root paint", "b paint"}},
        {"hidden windows stay undrawn", [&] { a1->Invalidate(); }, {}},
        {"showing it again", [&] { a->Show(); }, {"root paint", "b paint", "a paint", "a1 paint"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Drops whatever the change itself logged, so only the painting done by Draw is compared.
        TakeLog();
        root->Draw(false);  // false while a child is hidden, which is no failure here
        EXPECT_EQ(TakeLog(), step.painted);
    }
    EXPECT_FALSE(b->IsDirty());
}

TEST_F(WindowTest, RectanglesFollowTheAncestors) {
    RecordingWin* panel = MakeChild(root, "panel", {100, 50, 300, 250});
    RecordingWin* button = MakeChild(panel, "button", {10, 20, 60, 40});
    // The panel's 100, 50 plus the button's 10, 20. Moving the panel by 5, 5 below shifts this to
    // 115, 75 although the button itself is not moved.
    EXPECT_EQ(button->GetGlobalRectPtr()->left, 110);
    EXPECT_EQ(button->GetGlobalRectPtr()->top, 70);
    // Without any own buffer in the tree the draw rectangle is the rectangle itself.
    EXPECT_EQ(button->GetDrawRect().left, 10);
    panel->MoveBy(5, 5);
    EXPECT_EQ(button->GetGlobalRectPtr()->left, 115);
    EXPECT_EQ(button->GetGlobalRectPtr()->bottom, 95);
    int32_t x = 0;
    int32_t y = 0;
    button->LocalToGlobal(&x, &y);
    EXPECT_EQ(x, 115);
    EXPECT_EQ(y, 75);
    button->GlobalToLocal(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    JXRect r{-5, 10, 250, 40};  // too far left and too wide for a 200-wide panel with margin 4
    EXPECT_FALSE(panel->FitRectInside(&r, 4));
    // A width of 200 with a margin of 4 allows 4 to 196. The left edge ends at -50, still outside,
    // and the false answer says that the rectangle does not fit.
    EXPECT_EQ(r.left, 4 + 196 - 250);
    EXPECT_EQ(r.right, 196);
}

TEST_F(WindowTest, SearchesByIdAndHotKeyGoFrontFirstAndFindDescendantsBeforeSelf) {
    RecordingWin* back = MakeChild(root, "back", {0, 0, 10, 10}, 7);
    RecordingWin* front = MakeChild(root, "front", {0, 0, 10, 10}, 7);
    RecordingWin* deep = MakeChild(back, "deep", {0, 0, 5, 5}, 9);
    // The root and its grandchild now share ID 9. FindWindowByID goes down the tree and prefers
    // the grandchild; FindChildByID looks only at direct children and finds neither.
    root->SetID(9);
    EXPECT_EQ(root->FindChildByID(7), front);
    EXPECT_EQ(root->FindWindowByID(9), deep);
    EXPECT_EQ(root->FindChildByID(9), nullptr);
    back->SetHotKey(back->MakeHotKey('S', 2));
    front->SetHotKey(front->MakeHotKey('S', 2));
    EXPECT_EQ(root->FindChildByHotKey('S', 2), front);
    EXPECT_EQ(root->FindChildByHotKey('S', 0), nullptr);
    // The modifiers sit above the low 16 bits: 'S' is 0x53, so with modifier 2 the key is 0x20053.
    // A search has to match both parts.
    EXPECT_EQ(front->GetHotKey(), ('S' | (2u << 16)));
    EXPECT_TRUE(root->IsAncestorOf(deep));
    EXPECT_TRUE(deep->IsDescendantOf(root));
    EXPECT_FALSE(front->IsAncestorOf(deep));
}

TEST_F(WindowTest, FocusMovesToTheFirstChildAndBackToTheParentWhenItLeaves) {
    RecordingWin* dialog = MakeChild(root, "dialog", {0, 0, 100, 100});
    gWinMgr->SetFocusWindow(dialog);
    TakeLog();
    // The dialog has the focus, so its first child takes it over on being added; removing the
    // child hands it back.
    RecordingWin* field = MakeChild(dialog, "field", {0, 0, 50, 20});
    EXPECT_EQ(gWinMgr->GetFocusWindow(), field);
    EXPECT_EQ(TakeLog(), (Log{"dialog focus-", "field focus+"}));
    EXPECT_TRUE(dialog->RemoveChild(field));
    EXPECT_EQ(gWinMgr->GetFocusWindow(), dialog);
    EXPECT_EQ(field->GetParent(), nullptr);
    // Once removed from its parent, the window is no longer reached through the root, so it is
    // destroyed here.
    gWinMgr->DestroyWindow(field);
}

TEST_F(WindowTest, ClosingTheWindowThatHasTheKeysGivesThemToTheWindowBelowIt) {
    struct Case {
        const char* what;
        bool focusInside;  // the focus is in a field of the closing window rather than on it
        bool middleHidden;
        const char* heir;
    };
    const Case cases[] = {
        {"the window itself had the focus", false, false, "middle"},
        {"a field inside it had the focus", true, false, "middle"},
        {"a hidden window below is passed over", false, true, "bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWin* bottom = MakeChild(root, "bottom", {0, 0, 640, 480});
        RecordingWin* middle = MakeChild(root, "middle", {50, 50, 300, 300});
        RecordingWin* top = MakeChild(root, "top", {100, 100, 200, 200});
        RecordingWin* field = MakeChild(top, "field", {5, 5, 50, 20});
        if (c.middleHidden)
            middle->Hide();
        gWinMgr->SetFocusWindow(c.focusInside ? static_cast<cIJXWin*>(field) : top);
        gWinMgr->DestroyWindow(top);
        // Drops the focus events of the closing, so that the key alone tells who inherited the
        // focus; 'Q' is key 81.
        TakeLog();
        JXMessage key{kJXEventKeyDown, 'Q', 0, 0};
        EXPECT_TRUE(gWinMgr->DispatchInputEvent(&key));
        EXPECT_EQ(TakeLog(), (Log{std::string(c.heir) + " keydown 81/0"}));
        // The cases share one root, so windows left here would still be in the tree for the next
        // case.
        gWinMgr->DestroyWindow(middle);
        gWinMgr->DestroyWindow(bottom);
    }
    // The last window of a tree leaves the keys with its parent.
    RecordingWin* only = MakeChild(root, "only", {0, 0, 10, 10});
    gWinMgr->SetFocusWindow(only);
    gWinMgr->DestroyWindow(only);
    EXPECT_EQ(gWinMgr->GetFocusWindow(), root);
}

TEST_F(WindowTest, MouseAndKeysAreRoutedByCaptureFocusAndHitTest) {
    RecordingWin* panel = MakeChild(root, "panel", {100, 100, 300, 300});
    RecordingWin* button = MakeChild(panel, "button", {10, 10, 60, 40});
    MakeChild(root, "other", {200, 200, 400, 400});  // in front, overlaps the panel
    RecordingWin* fixed = MakeChild(root, "fixed", {500, 0, 600, 100});
    fixed->SetFlag(kJXWinRaisable, false);
    struct Step {
        const char* what;
        std::function<bool()> act;
        Log reached;
    };
    // The steps build on one another. The button starts with the focus because the panel and then
    // the button took it when added. Coordinates arrive relative to the receiver: (250, 250) is
    // 50,50 in other, which starts at 200, and 140,140 in the button, whose origin on the screen
    // is 110,110. After the press at (150, 150) the panel is in front, so (250, 250) now reaches
    // it as 150,150. Under capture, (630, 5) becomes 520,-105 in the button.
    const Step steps[] = {
        {"move over the root",
         [] { return Mouse(kJXEventMouseMove, 50, 60); },
         {"root enter 50,60", "root move 50,60"}},
        {"move onto a nested child",
         [] { return Mouse(kJXEventMouseMove, 115, 112); },
         {"root leave 115,112", "button enter 5,2", "button move 5,2"}},
        {"the front sibling takes the overlap",
         [] { return Mouse(kJXEventMouseDownL, 250, 250); },
         {"button focus-", "other focus+", "button leave 140,140", "other enter 50,50", "other downL 50,50"}},
        {"a press raises the window it reaches",
         [] { return Mouse(kJXEventMouseDownR, 150, 150); },
         {"other focus-", "panel focus+", "other leave -50,-50", "panel enter 50,50", "panel downR 50,50"}},
        {"now the panel is in front", [] { return Mouse(kJXEventMouseUpR, 250, 250); }, {"panel upR 150,150"}},
        {"keys go to the focus window",
         [] {
             JXMessage key{kJXEventKeyDown, 'A', 1, 0};
             return gWinMgr->DispatchInputEvent(&key);
         },
         {"panel keydown 65/1"}},
        {"a window that is not raisable gets the press but stays behind",
         [] { return Mouse(kJXEventMouseDownL, 550, 50); },
         {"panel focus-", "fixed focus+", "panel leave 450,-50", "fixed enter 50,50", "fixed downL 50,50"}},
        {"capture takes everything, in its own coordinates, without enter or leave",
         [&] {
             gWinMgr->SetCaptureWindow(button);
             return Mouse(kJXEventMouseMove, 630, 5);
         },
         {"button move 520,-105"}},
        {"other types are dropped",
         [] {
             JXMessage notify{kJXEventNotify, 1, 2, 0};
             // The dispatcher answers false for a type it does not route; the negation fits that
             // to the loop, which expects true.
             return !gWinMgr->DispatchInputEvent(&notify);
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        TakeLog();
        EXPECT_TRUE(step.act());
        EXPECT_EQ(TakeLog(), step.reached);
    }
    // The first entry is the frontmost window. fixed was added last, but the press on the panel
    // raised the panel above it, and the press on fixed did not bring it back.
    EXPECT_EQ(root->GetChildren().front(), panel);
    EXPECT_NE(root->GetChildren().front(), fixed);
}

TEST_F(WindowTest, HiddenAndDisabledWindowsPassThePointToWhatIsBelow) {
    // Both windows cover the same area and over, added last, is in front, so under gets an event
    // only when over is skipped.
    RecordingWin* under = MakeChild(root, "under", {0, 0, 100, 100});
    RecordingWin* over = MakeChild(root, "over", {0, 0, 100, 100});
    over->SetFlag(kJXWinEnabled, false);
    TakeLog();
    EXPECT_TRUE(Mouse(kJXEventMouseUpL, 10, 10));
    over->SetFlag(kJXWinEnabled, true);
    over->Hide();
    EXPECT_TRUE(Mouse(kJXEventMouseUpL, 20, 20));
    // The second event logs no enter, since the mouse was already in under.
    EXPECT_EQ(TakeLog(), (Log{"under enter 10,10", "under upL 10,10", "under upL 20,20"}));
    EXPECT_EQ(root->ChildWindowFromPoint(20, 20), under);
    EXPECT_EQ(gWinMgr->WindowFromPoint(200, 200), root);
}

}  // namespace

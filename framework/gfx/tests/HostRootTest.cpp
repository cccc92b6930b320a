// A root per top-level host window: the editor's desktop has its own window tree beside the game's.
// Its input reaches its tree only; keys go to the focus of the tree whose window they came from, and
// capture and modal windows hold the mouse only in their own host window.
#include <gtest/gtest.h>

#include <functional>

#include "framework/gfx/tests/WinTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// Adds a second window tree to the one the base fixture makes: desk is the root for the host
// window kDesk, beside the game's root. The tests send input to either side and compare what the
// windows wrote to the shared WinLog.
class HostRootTest : public WinMgrTest {
protected:
    void SetUp() override {
        WinMgrTest::SetUp();
        desk = new RecordingWin("desk");
        desk->SetRect(JXRect{0, 0, 1024, 768});
        desk->Create();
        ASSERT_TRUE(gWinMgr->AddHostRoot(kDesk, desk));
        // Drops what creating the desktop logged, so a test sees only its own events.
        WinLog().clear();
    }
    void TearDown() override {
        // Some tests destroy the desktop themselves, so it is destroyed here only while the
        // manager still knows it.
        if (gWinMgr->IsLiveWindow(desk))
            gWinMgr->DestroyWindow(desk);
        WinMgrTest::TearDown();
    }

    static bool DeskMouse(uint32_t type, int32_t x, int32_t y) {
        // Coordinates travel in the low 16 bits of unsigned fields, so -1 is sent as 0xFFFF.
        JXMessage event{type, static_cast<uint32_t>(x) & 0xFFFF, static_cast<uint32_t>(y) & 0xFFFF, 0};
        return gWinMgr->DispatchHostInputEvent(kDesk, &event);
    }
    static bool Key(HWND host, uint32_t key) {
        JXMessage event{kJXEventKeyDown, key, 0, 0};
        // A null host means the game's own window, whose input has its own entry point without a
        // handle.
        return host == nullptr ? gWinMgr->DispatchInputEvent(&event) : gWinMgr->DispatchHostInputEvent(host, &event);
    }

    // A made-up handle that only has to be non-null and differ from other hosts. It cannot be
    // constexpr because of the reinterpret_cast.
    static inline const HWND kDesk = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7E57));
    RecordingWin* desk = nullptr;
};

// The steps build on each other: focus, hover and each tree's last focus carry over from one step
// to the next, so their order matters.
TEST_F(HostRootTest, EachHostWindowsInputReachesItsOwnTree) {
    RecordingWin* frame = MakeChild(desk, "frame", {0, 0, 640, 150});
    RecordingWin* field = MakeChild(frame, "field", {10, 40, 210, 60});
    RecordingWin* view = MakeChild(root, "view", {0, 0, 800, 600});
    WinLog().clear();
    EXPECT_EQ(gWinMgr->GetHostRoot(kDesk), desk);
    EXPECT_EQ(gWinMgr->HostWindowOf(field), kDesk);
    EXPECT_EQ(gWinMgr->HostWindowOf(view), nullptr);
    struct Step {
        const char* what;
        std::function<bool()> act;
        Log reached;
    };
    // Logged positions are relative to the window that gets the event. The field starts at (10,
    // 40), so a press at (20, 45) arrives as 10,5, and the later press at (5, 5) makes it log a
    // leave at -5,-35, even though that press came from the game's window.
    const Step steps[] = {
        {"a press on the desktop reaches its window, in its own coordinates",
         [] { return DeskMouse(kJXEventMouseDownL, 20, 45); },
         {"view focus-", "field focus+", "field enter 10,5", "field downL 10,5"}},
        {"the desktop's keys go to the desktop's focus", [] { return Key(kDesk, 'A'); }, {"field keydown 65/0"}},
        {"the game's keys go to the game's last focus while the desktop has it",
         [] { return Key(nullptr, 'B'); },
         {"view keydown 66/0"}},
        {"a press in the game moves the focus back to the game",
         [] { return Mouse(kJXEventMouseDownL, 5, 5); },
         {"field focus-", "view focus+", "field leave -5,-35", "view enter 5,5", "view downL 5,5"}},
        {"the desktop's keys still reach the desktop's last focus",
         [] { return Key(kDesk, 'C'); },
         {"field keydown 67/0"}},
        {"the game's capture does not take the desktop's mouse",
         [&] {
             // The capture is held only around this one move. (300, 100) lies inside the frame but
             // right of the field, so the frame must get the move although the view has the
             // capture.
             gWinMgr->SetCaptureWindow(view);
             const bool handled = DeskMouse(kJXEventMouseMove, 300, 100);
             gWinMgr->ReleaseCaptureWindow(view);
             return handled;
         },
         {"view leave 300,100", "frame enter 300,100", "frame move 300,100"}},
        {"an unknown host window reaches nothing",
         [] { return gWinMgr->DispatchHostInputEvent(reinterpret_cast<HWND>(static_cast<uintptr_t>(0xBAD)), nullptr); },
         {}},
    };
    for (const Step& step : steps) {
        WinLog().clear();
        // A step that reaches nothing must also report the event as unhandled. For the other steps
        // the log alone decides, and the returned value is not checked.
        if (step.reached.empty())
            EXPECT_FALSE(step.act()) << step.what;
        else
            step.act();
        EXPECT_EQ(WinLog(), step.reached) << step.what;
    }
}

// The focus goes to the view and then to the desktop's frame, so the view is only the game tree's
// last focus when the desktop's windows go. A game key must still find it.
TEST_F(HostRootTest, TheGamesKeysReachTheGameAgainWhenTheDesktopsLastWindowCloses) {
    RecordingWin* view = MakeChild(root, "view", {0, 0, 800, 600});
    gWinMgr->SetFocusWindow(view);
    RecordingWin* frame = MakeChild(desk, "frame", {0, 0, 640, 150});
    gWinMgr->SetFocusWindow(frame);
    // The desktop itself is gone too: no window of any tree is left with the focus.
    gWinMgr->DestroyWindow(frame);
    gWinMgr->DestroyWindow(desk);
    WinLog().clear();
    EXPECT_TRUE(Key(nullptr, 'Q'));
    // 81 is the code of 'Q'; the 0 after it shows that no modifier was held.
    EXPECT_EQ(WinLog(), (Log{"view keydown 81/0"}));
}

// The presses are sent from the dialog's paint handler because RunModal does not return until the
// dialog has ended, so this is how the test acts while the modal run is on.
TEST_F(HostRootTest, AModalWindowOfTheDesktopHoldsOnlyTheDesktopsMouse) {
    RecordingWin* frame = MakeChild(desk, "frame", {0, 0, 640, 150});
    RecordingWin* view = MakeChild(root, "view", {0, 0, 800, 600});
    RecordingWin* dialog = new RecordingWin("dialog");
    dialog->SetRect(JXRect{300, 300, 500, 400});
    dialog->onPaint = [&] {
        // Inside the modal run: the game's mouse still reaches the game, the desktop's only the dialog.
        Mouse(kJXEventMouseDownL, 10, 10);
        // (20, 20) lies in the frame, which would log the press at the same position if the modal
        // run did not hold the desktop's mouse.
        DeskMouse(kJXEventMouseDownL, 20, 20);
        // The dialog starts at (300, 300), so this press is logged as 10,10.
        DeskMouse(kJXEventMouseDownL, 310, 310);
        // Ends the run; without it RunModal would keep waiting. The first value names the dialog
        // and the 7 becomes the result of RunModal.
        gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<uintptr_t>(dialog), 7);
    };
    WinLog().clear();
    EXPECT_EQ(gWinMgr->RunModal(desk, dialog), 7);
    // The log is searched rather than compared whole, since focus, enter and leave entries stand
    // between the presses.
    const Log& log = WinLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "view downL 10,10"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "frame downL 20,20"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "dialog downL 10,10"), log.end());
    (void)frame;
    (void)view;
    // The dialog outlives its modal run, so the test destroys it.
    gWinMgr->DestroyWindow(dialog);
}

// Destroying the desktop's window is enough to end its registration: afterwards the handle has no
// root, its input is refused and there is nothing left for RemoveHostRoot to remove.
TEST_F(HostRootTest, RootsAreOnePerHostWindowAndLeaveWithTheirWindow) {
    RecordingWin* other = new RecordingWin("other");
    other->Create();
    EXPECT_FALSE(gWinMgr->AddHostRoot(kDesk, other));    // one root per host window
    EXPECT_FALSE(gWinMgr->AddHostRoot(nullptr, other));  // a host window is needed
    // The refused window was never made a root, so the test destroys it itself.
    gWinMgr->DestroyWindow(other);
    gWinMgr->DestroyWindow(desk);
    EXPECT_EQ(gWinMgr->GetHostRoot(kDesk), nullptr);
    JXMessage key{kJXEventKeyDown, 'A', 0, 0};
    EXPECT_FALSE(gWinMgr->DispatchHostInputEvent(kDesk, &key));
    EXPECT_FALSE(gWinMgr->RemoveHostRoot(kDesk));
}

}  // namespace

// The window manager: posted messages, deferred and safe destruction, event messages of the main
// window, modal loops and message boxes.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/testing/PlayRecordingSound.h"
#include "host/Windows.h"

namespace {

using Log = std::vector<std::string>;

// Drives the window manager through a message queue and compares what recording windows logged
// with what was sent. The fixture creates a plain window in the main window's place, and its
// procedure hands dispatched messages to gOnMessage, which a test sets when it has to act from
// inside a running loop. RunModal blocks its caller, so the modal tests are scripted beforehand:
// paint callbacks, hooks or messages queued in advance end the loop by posting kJXMsgEndModal with
// the window and the result. The recording windows share one log, and TakeLog empties it, so where
// it is called decides what a comparison covers.
std::function<void(UINT, WPARAM, LPARAM)> gOnMessage;

LRESULT TestMainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The hook is empty unless a test sets it, and calling an empty std::function throws.
    if (gOnMessage)
        gOnMessage(message, wParam, lParam);
    return 0;
}

// Stands in for the main window's Win32 window: framework events are posted to it.
class WinMgrMessagesTest : public WinMgrTest {
protected:
    void SetUp() override {
        WinMgrTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = TestMainProc;
        wc.lpszClassName = "WinMgrTestMain";
        RegisterClassA(&wc);
        gMainWindowHandle =
            CreateWindowExA(0, "WinMgrTestMain", "", 0, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(gMainWindowHandle, nullptr);
    }
    // The hook goes first: its lambda may hold references to locals of the test that has just
    // ended, and a message dispatched during the teardown would use them.
    void TearDown() override {
        gOnMessage = nullptr;
        gWinMgr->SetMessageBoxFactory(nullptr);
        gMainWindowHandle = nullptr;
        WinMgrTest::TearDown();
    }

    // Empties the queue without dispatching, so gOnMessage does not run. The result keeps the
    // order in which the messages were taken out.
    static std::vector<UINT> QueuedMessages() {
        std::vector<UINT> messages;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            messages.push_back(msg.message);
        return messages;
    }
};

TEST_F(WinMgrMessagesTest, PostedMessagesArriveAtTheNextFrameOnlyForLiveWindows) {
    RecordingWin* a = MakeChild(root, "a", {0, 0, 10, 10});
    RecordingWin* b = MakeChild(root, "b", {0, 0, 10, 10});
    b->onPaint = [] {};
    gWinMgr->PostWinMessage(a, kJXEventNotify, 1, 2, 0);
    // The result counts the messages waiting for both windows, not just those for b.
    EXPECT_EQ(gWinMgr->PostWinMessage(b, kJXEventNotify, 3, 4, 0), 2);
    // A message posted during delivery is delivered in the same call.
    gOnMessage = nullptr;
    // This also discards the message posted to a, so Update has only b's to deliver. It delivers
    // before it paints, as the order of the log shows.
    gWinMgr->DestroyWindow(a);
    TakeLog();
    gWinMgr->Update();
    EXPECT_EQ(TakeLog(), (Log{"b notify 3,4", "root paint", "b paint"}));
    EXPECT_EQ(gWinMgr->GetPostedCount(), 0u);
    EXPECT_TRUE(gWinMgr->SendWinMessage(b, kJXEventChar, 'x', 0, 0));
    EXPECT_FALSE(gWinMgr->SendWinMessage(a, kJXEventChar, 'x', 0, 0));
    // 120 is the character code of 'x'. The refused message to a left no entry.
    EXPECT_EQ(TakeLog(), (Log{"b char 120"}));
}

TEST_F(WinMgrMessagesTest, DestructionWaitsWhileTheUseCountIsRaised) {
    RecordingWin* dialog = MakeChild(root, "dialog", {0, 0, 100, 100});
    RecordingWin* field = MakeChild(dialog, "field", {0, 0, 10, 10});
    bool fieldDeleted = false;
    field->onDelete = [&] { fieldDeleted = true; };
    // While this count is held, DestroyWindow only queues: the dialog stays live and in the tree
    // until the Release below brings the count to 0 and works off the queue.
    gWinMgr->AddRef();
    EXPECT_TRUE(gWinMgr->DestroyWindow(dialog));
    // The call succeeds without a second entry, since the field goes with the dialog. The queue
    // count therefore stays at 1.
    EXPECT_TRUE(gWinMgr->DestroyWindow(field));  // an ancestor is queued already
    EXPECT_EQ(gWinMgr->GetDestroyQueueCount(), 1u);
    EXPECT_TRUE(gWinMgr->IsLiveWindow(dialog));
    EXPECT_TRUE(root->IsChild(dialog));
    EXPECT_EQ(gWinMgr->Release(), 0);
    EXPECT_FALSE(gWinMgr->IsLiveWindow(dialog));
    EXPECT_TRUE(fieldDeleted);
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(gWinMgr->GetDestroyQueueCount(), 0u);
}

TEST_F(WinMgrMessagesTest, DestroyingAParentWhileDestructionIsDeferredStillEnds) {
    // Deleting a window empties its child list even while the manager only queues destruction.
    RecordingWin* dialog = MakeChild(root, "dialog", {0, 0, 100, 100});
    RecordingWin* first = MakeChild(dialog, "first", {0, 0, 10, 10});
    MakeChild(dialog, "second", {0, 0, 10, 10});
    gWinMgr->AddRef();
    // A window in the tree has a count of 0 until someone takes a reference. This raises it to 1,
    // and the Release below brings it back to 0, which deletes the dialog without DestroyWindow.
    dialog->AddRef();
    EXPECT_EQ(dialog->Release(), 0u);  // the last reference: deleted, with the queue still held
    EXPECT_FALSE(gWinMgr->IsLiveWindow(dialog));
    EXPECT_EQ(root->GetChildCount(), 0);
    // Both children wait in the queue because the manager's count is still raised. They are
    // already detached, so neither points at the deleted dialog.
    EXPECT_EQ(gWinMgr->GetDestroyQueueCount(), 2u);
    EXPECT_EQ(first->GetParent(), nullptr);
    gWinMgr->Release();
    EXPECT_EQ(gWinMgr->GetDestroyQueueCount(), 0u);
    EXPECT_FALSE(gWinMgr->IsLiveWindow(first));
}

TEST_F(WinMgrMessagesTest, AWindowStillReferencedIsDestroyedButNotDeleted) {
    RecordingWin* panel = MakeChild(root, "panel", {0, 0, 100, 100});
    RecordingWin* owned = MakeChild(root, "owned", {200, 200, 210, 210});
    // Owned by the panel but a child of the root: it must survive the panel and only lose its
    // owner.
    owned->SetOwner(panel);
    RecordingWin* child = MakeChild(panel, "child", {0, 0, 10, 10});
    bool childDeleted = false;
    child->onDelete = [&] { childDeleted = true; };
    JXMessage move{kJXEventMouseMove, 5, 5, 0};
    gWinMgr->DispatchInputEvent(&move);  // the child becomes the mouse-over window
    gWinMgr->SetFocusWindow(panel);
    gWinMgr->PostWinMessage(panel, kJXEventNotify, 1, 1, 0);
    void* held = nullptr;
    // QueryInterface takes a reference, and this one keeps the object in memory after
    // DestroyWindow.
    ASSERT_TRUE(panel->QueryInterface(kIID_cIJXWin, &held));
    EXPECT_TRUE(gWinMgr->DestroyWindow(panel));
    // Dead: out of the tree and the live set, its children gone, nothing points at it any more.
    EXPECT_FALSE(gWinMgr->IsLiveWindow(panel));
    EXPECT_TRUE(childDeleted);
    // The one child left is the owned window.
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(owned->GetOwner(), nullptr);
    // Focus may pass to another window, so the test asks only that the panel has lost it.
    EXPECT_NE(gWinMgr->GetFocusWindow(), panel);
    EXPECT_EQ(gWinMgr->GetMouseOverWindow(), nullptr);
    EXPECT_EQ(gWinMgr->GetPostedCount(), 0u);
    // Still a valid object for the holder, deleted with its last reference.
    EXPECT_EQ(static_cast<cIJXWin*>(held)->GetChildCount(), 0);
    EXPECT_EQ(static_cast<cIJXWin*>(held)->Release(), 0u);
}

TEST_F(WinMgrMessagesTest, EventsTravelAsMessagesOfTheMainWindow) {
    struct Case {
        uint32_t type;
        UINT message;
    };
    // Types 5 and 9 travel as the ordinary Windows key and mouse messages, the others as message
    // numbers above WM_USER.
    const Case cases[] = {{1, 0x600}, {3, 0x500}, {5, WM_KEYDOWN}, {9, WM_LBUTTONUP}, {12, 0x700}, {19, 0x900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(gWinMgr->PostEvent(c.type, 1, 2));
        // Reading the queue also empties it, so each round sees only its own message.
        EXPECT_EQ(QueuedMessages(), std::vector<UINT>{c.message});
    }
    ASSERT_TRUE(gWinMgr->PostPointEvent(7, 3, 9, 0));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // The point is packed with x in the low word and y in the high word: 3 and 9 give 0x00090003.
    EXPECT_EQ(msg.lParam & 0xFFFF, 3);
    EXPECT_EQ((msg.lParam >> 16) & 0xFFFF, 9);
}

TEST_F(WinMgrMessagesTest, FlushRemovesOnlyTheMessagesOfTheType) {
    gWinMgr->PostEvent(3, 0, 0);
    gWinMgr->PostEvent(12, 0, 0);
    gWinMgr->PostEvent(3, 0, 0);
    // Posted directly and not as a framework event, to stand for input that a flush has to leave
    // alone.
    PostMessageA(gMainWindowHandle, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(gWinMgr->FlushQueuedEvents(3), 2);
    // Kept: a type that no message carries has nothing to flush, and the other messages stay; a filter
    // of message 0 would take every message waiting, the player's keys and clicks among them.
    for (uint32_t type : {4u, 16u, 17u, 18u, 99u})
        EXPECT_EQ(gWinMgr->FlushQueuedEvents(type), 0) << type;
    EXPECT_EQ(QueuedMessages(), (std::vector<UINT>{0x700, WM_KEYDOWN}));
}

TEST_F(WinMgrMessagesTest, ModalLoopsNestKeepDrawingAndRestoreWhatTheyFound) {
    RecordingWin* painter = MakeChild(root, "painter", {0, 0, 10, 10});
    RecordingWin* outer = new RecordingWin("outer");
    RecordingWin* inner = new RecordingWin("inner");
    outer->SetRect({100, 100, 300, 300});
    inner->SetRect({150, 150, 250, 250});
    cIJXWin* focusBefore = gWinMgr->GetFocusWindow();
    // The script by frame: 2 starts the inner loop through a message, 4 posts an end for the wrong
    // window, 6 ends the inner loop with 7, and 8 ends the outer loop with 3.
    int frame = 0;
    int framesInInner = 0;
    bool inInner = false;
    int32_t innerResult = 0;
    cIJXWin* modalAfterInner = nullptr;
    cIJXWin* focusAfterInner = nullptr;
    cIJXWin* modalDuringInner = nullptr;
    auto post = [](cIJXWin* window, LPARAM result) {
        PostMessageA(gMainWindowHandle, kJXMsgEndModal, reinterpret_cast<WPARAM>(window), result);
    };
    // The painter repaints every frame and drives the script.
    painter->onPaint = [&] {
        // Without this the painter would not be painted again, the frame count would stop and no
        // end message would be posted, so RunModal would not return.
        painter->Invalidate();
        ++frame;
        if (inInner)
            ++framesInInner;
        if (frame == 2)
            PostMessageA(gMainWindowHandle, WM_USER + 1, 0, 0);
        if (frame == 4)
            post(outer, 99);  // not the running window: discarded
        if (frame == 6) {
            // Read while the inner loop runs, because the value changes as soon as that loop
            // returns.
            modalDuringInner = gWinMgr->GetModalWindow();
            post(inner, 7);
        }
        if (frame == 8)
            post(outer, 3);
    };
    gOnMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message != WM_USER + 1)
            return;
        inInner = true;
        // This runs while the outer loop dispatches a message, so the inner loop is nested in it
        // and the outer one stands still until it returns.
        innerResult = gWinMgr->RunModal(nullptr, inner);
        inInner = false;
        // Taken before the outer loop goes on, to show that the inner one gave back both the modal
        // window and the focus it had found.
        modalAfterInner = gWinMgr->GetModalWindow();
        focusAfterInner = gWinMgr->GetFocusWindow();
    };
    EXPECT_EQ(gWinMgr->RunModal(nullptr, outer), 3);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(modalDuringInner, inner);
    EXPECT_EQ(modalAfterInner, outer);
    EXPECT_EQ(focusAfterInner, outer);
    // The inner loop starts after frame 2 and is told to end in frame 6. The painter lies outside
    // both modal windows and is still drawn all that time.
    EXPECT_GE(framesInInner, 3);
    EXPECT_EQ(gWinMgr->GetModalWindow(), nullptr);
    EXPECT_EQ(gWinMgr->GetFocusWindow(), focusBefore);
    EXPECT_TRUE(outer->TestFlag(kJXWinTakesMouse));
    EXPECT_EQ(outer->GetParent(), nullptr);  // taken out of the tree, not destroyed
    gWinMgr->DestroyWindow(outer);
    gWinMgr->DestroyWindow(inner);
}

TEST_F(WinMgrMessagesTest, ClicksOutsideTheModalWindowReachNoWindow) {
    RecordingWin* behind = MakeChild(root, "behind", {0, 0, 640, 480});
    RecordingWin* box = new RecordingWin("box");
    box->SetRect({200, 200, 300, 300});
    Log reached;
    behind->onPaint = [&] {
        // Only the first paint runs the script, so the clicks and the end message are sent once.
        if (behind->paints != 1)
            return;
        // The first point lies over the window behind alone, the second inside the box, where
        // 250,250 becomes 50,50.
        for (auto [x, y] : {std::pair{10, 10}, std::pair{250, 250}}) {
            JXMessage click{kJXEventMouseUpL, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0};
            gWinMgr->DispatchInputEvent(&click);
        }
        // Taken before the loop ends, so that nothing logged while closing gets into the
        // comparison.
        reached = TakeLog();
        PostMessageA(gMainWindowHandle, kJXMsgEndModal, reinterpret_cast<WPARAM>(box), 0);
    };
    TakeLog();
    gWinMgr->RunModal(nullptr, box);
    // Nothing stands between the paints and the box's entries: the click at 10,10 left no trace.
    // The box is entered first because the mouse had not been over it.
    EXPECT_EQ(reached, (Log{"root paint", "behind paint", "box enter 50,50", "box upL 50,50"}));
    gWinMgr->DestroyWindow(box);
}

TEST_F(WinMgrMessagesTest, AQuitInsideAModalLoopEndsItAndReachesTheOuterLoop) {
    RecordingWin* box = new RecordingWin("box");
    box->SetRect({0, 0, 10, 10});
    // Queued before the loop starts, so the loop ends although no end message for the box is ever
    // posted.
    PostQuitMessage(5);
    EXPECT_EQ(gWinMgr->RunModal(nullptr, box), 0);
    MSG msg;
    // The loop has put the quit back with its exit code, so that the loop around it can end as
    // well.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
    gWinMgr->DestroyWindow(box);
}

// A window that records the cookies of the timer events it receives.
class TimerWin : public RecordingWin {
public:
    using RecordingWin::RecordingWin;
    // Timer events are kept from the base class, so they are recorded here and not in the shared
    // log. The cookie arrives in param1.
    bool DoMessage(const JXMessage& message) override {
        if (message.type != kJXEventTimer)
            return RecordingWin::DoMessage(message);
        cookies.push_back(static_cast<uint32_t>(message.param1));
        return true;
    }
    std::vector<uint32_t> cookies;
};

TEST_F(WinMgrMessagesTest, ATimerCookiePostedFromAnotherThreadReachesItsWindowOnlyWhileRegistered) {
    auto* kept = new TimerWin("kept");
    auto* dropped = new TimerWin("dropped");
    auto* gone = new TimerWin("gone");
    for (TimerWin* window : {kept, dropped, gone})
        ASSERT_TRUE(root->AddChild(window));
    const uint32_t keptCookie = gWinMgr->RegisterTimerTarget(kept);
    const uint32_t droppedCookie = gWinMgr->RegisterTimerTarget(dropped);
    const uint32_t goneCookie = gWinMgr->RegisterTimerTarget(gone);
    std::thread timerThread([&] {
        // The other thread passes on cookies only and touches no window. Whether a cookie still
        // has a window is decided at delivery.
        for (uint32_t cookie : {keptCookie, droppedCookie, goneCookie})
            EXPECT_TRUE(cJXWinMgrW95::PostTimerEvent(cookie));
    });
    // Joining first puts all three messages in the queue before anything is unregistered, so a
    // refusal must come from the lookup at delivery and not from the posting.
    timerThread.join();
    gWinMgr->UnregisterTimerTarget(droppedCookie);
    // No unregister call is made for this one: destroying the window has to be enough to make its
    // cookie dead.
    gWinMgr->DestroyWindow(gone);
    std::vector<bool> delivered;
    gOnMessage = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == kJXMsgTimer)
            delivered.push_back(gWinMgr->DeliverTimerEvent(static_cast<uint32_t>(wParam)));
    };
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    // In posting order: registered, unregistered, destroyed.
    EXPECT_EQ(delivered, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(kept->cookies, std::vector<uint32_t>{keptCookie});
    EXPECT_TRUE(dropped->cookies.empty());
}

TEST_F(WinMgrMessagesTest, MessageBoxRunsTheBoxModallyPlaysItsSoundAndDestroysIt) {
    // The factory lambda captures nothing and reaches these through static storage. They outlive
    // the test body, so they are set again below for a repeated run.
    static RecordingWin* made = nullptr;
    static bool deleted = false;
    made = nullptr;
    deleted = false;
    gWinMgr->SetMessageBoxFactory([](const cQLString& text, const cQLString& caption, int32_t buttons) -> cIJXWin* {
        made = new RecordingWin(std::string(caption.GetCString()) + ":" + text.GetCString());
        made->SetRect({0, 0, 50, 50});
        made->onDelete = [] { deleted = true; };
        // Posted before the modal loop has begun, so the loop finds its end waiting. The result is
        // buttons + 1: 4 gives 5, and 0 gives 1.
        PostMessageA(gMainWindowHandle, kJXMsgEndModal, reinterpret_cast<WPARAM>(made), buttons + 1);
        return made;
    });
    gFrameWork = CreateFrameWork();
    ASSERT_NE(gFrameWork, nullptr);
    gWinMgr->Init();
    cJXSndSys* sound = gFrameWork->GetSoundSystem();
    ASSERT_NE(sound, nullptr);
    auto* click = new PlayRecordingSound();
    click->AddRef();
    ASSERT_TRUE(sound->AddSound(click));
    GetWinCtrlMgr()->Init();
    // The message box finds its sound through this entry of the look, so the look has to be
    // initialised and filled before the first call.
    GetWinCtrlMgr()->SetSound(kLookSoundError, click->GetKey());

    EXPECT_EQ(gWinMgr->MessageBox("Save the house?", "Tovis", 4, true, 0), 5);
    EXPECT_TRUE(deleted);
    ASSERT_EQ(click->plays.size(), 1u);
    EXPECT_EQ(click->plays[0].volume, 1024);
    EXPECT_FALSE(click->plays[0].loop);
    EXPECT_EQ(click->plays[0].mode, kPlayRestart);
    // The fourth argument is false here, and the count of plays stays at 1.
    EXPECT_EQ(gWinMgr->MessageBox("Quiet", "Tovis", 0, false, 0), 1);
    EXPECT_EQ(click->plays.size(), 1u);

    gWinMgr->SetMessageBoxFactory(nullptr);
    // Without a factory the answer is -1, although a sound was asked for.
    EXPECT_EQ(gWinMgr->MessageBox("No box", "Tovis", 0, true, 0), -1);
    EXPECT_EQ(click->plays.size(), 1u);  // nothing is played for a box that cannot be made
    // The click is read for the last time above: shutting the look down removes its sounds from
    // the sound system, which can delete them. The framework goes last because it holds that sound
    // system.
    GetWinCtrlMgr()->Shutdown();
    gWinMgr->Shutdown();
    DeleteFrameWork(gFrameWork);
    gFrameWork = nullptr;
    // Leaves the manager initialised again for the fixture's TearDown.
    gWinMgr->Init();
}

}  // namespace

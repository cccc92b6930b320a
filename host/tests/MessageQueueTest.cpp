/*
 * Drives the host's message queue through the Win32 calls and checks order, filtering, dispatch
 * and character translation. Posted messages and queued input are taken out with PeekMessageA or
 * drained whole, and a removed message can then be translated, which queues a character, or
 * dispatched to its window's procedure. Quit stands apart from the rest: it waits until the other
 * messages are gone, yet gets past any filter. The last test posts from a second thread while this
 * one waits and reads.
 */
#include <thread>

#include "host/Time.h"
#include "host/tests/HostTest.h"

namespace {

using MessageQueueTest = HostTest;

TEST_F(MessageQueueTest, MessagesComeInArrivalOrderAndQuitAfterAllOfThem) {
    HWND window = MakeWindow();
    ASSERT_TRUE(PostMessageA(window, WM_USER + 1, 10, 0));
    // Quit is asked for second but must come out fourth, even after the key press queued later.
    PostQuitMessage(3);
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 2, 20, 0));
    host::headless::QueueInput(MSG{window, WM_KEYDOWN, 'A', 0, 0});

    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].message, WM_USER + 1u);
    EXPECT_EQ(messages[0].hwnd, window);
    EXPECT_EQ(messages[1].message, WM_USER + 2u);
    EXPECT_EQ(messages[1].hwnd, nullptr);
    EXPECT_EQ(messages[2].message, WM_KEYDOWN);
    EXPECT_EQ(messages[3].message, WM_QUIT);
    EXPECT_EQ(messages[3].wParam, 3u);
    MSG msg;
    // Removing the quit message uses it up; it is not given a second time.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PeekFiltersByWindowAndRangeAndNoRemoveLeavesTheMessage) {
    HWND first = MakeWindow();
    HWND second = MakeWindow();
    PostMessageA(first, WM_USER, 1, 0);
    PostMessageA(second, WM_KEYDOWN, 2, 0);
    PostMessageA(nullptr, WM_USER + 5, 3, 0);

    MSG msg;
    // The range 0 to 0 means no limit on the message number. The window filter has to pass over
    // the older message for first.
    ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);

    for (int look = 0; look < 2; ++look) {
        // Looking twice without removal must give the same message, which the removing call below
        // then takes.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_NOREMOVE));
        EXPECT_EQ(msg.hwnd, first);
        EXPECT_EQ(msg.wParam, 1u);
    }
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    // The one message left is for no window, and a filter on a window does not match it.
    EXPECT_FALSE(PeekMessageA(&msg, first, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
}

TEST_F(MessageQueueTest, QuitIgnoresTheFiltersAndStaysUntilRemoved) {
    HWND window = MakeWindow();
    PostQuitMessage(0);
    MSG msg;
    // Neither the window nor the range fits a quit message, yet it is given.
    ASSERT_TRUE(PeekMessageA(&msg, window, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, PostingToADestroyedWindowFails) {
    HWND window = MakeWindow();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(window));
    // A fresh window never gets the old handle back.
    EXPECT_NE(MakeWindow(), window);
    // The old handle stays dead even though a new window now exists.
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, DispatchCallsTheWindowProcedureAndReturnsItsAnswer) {
    HWND window = MakeWindow();
    PostMessageA(window, WM_USER, 21, 0);
    PostMessageA(nullptr, WM_USER, 5, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // Drops whatever the procedure received earlier, so that the count below is of the dispatch
    // alone.
    ReceivedMessages().clear();
    EXPECT_EQ(DispatchMessageA(&msg), 42);
    ASSERT_EQ(ReceivedMessages().size(), 1u);
    EXPECT_EQ(ReceivedMessages()[0].hwnd, window);
    // A message for no window goes nowhere.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_EQ(ReceivedMessages().size(), 1u);
}

TEST_F(MessageQueueTest, TranslateMakesTheCharacterNextAfterItsKeyDown) {
    struct Case {
        UINT key;
        UINT keyMessage;
        UINT charMessage;
        WPARAM character;
    };
    // Letters give lower-case characters because Shift is not held, and a system key-down gives
    // WM_SYSCHAR instead of WM_CHAR.
    const Case cases[] = {
        {0x0D, WM_KEYDOWN, WM_CHAR, 13},       {0x08, WM_KEYDOWN, WM_CHAR, 8},  {0x09, WM_KEYDOWN, WM_CHAR, 9},
        {0x1B, WM_KEYDOWN, WM_CHAR, 27},       {'A', WM_KEYDOWN, WM_CHAR, 'a'}, {'Z', WM_KEYDOWN, WM_CHAR, 'z'},
        {'Q', WM_SYSKEYDOWN, WM_SYSCHAR, 'q'},
    };
    HWND window = MakeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        host::headless::QueueInput(MSG{window, c.keyMessage, c.key, 0x1C0001, 0});
        // The key-up is already waiting when the key-down is translated. A character simply added
        // at the end would come after it, and the order check below would fail.
        host::headless::QueueInput(MSG{window, WM_KEYUP, c.key, 0, 0});
        MSG msg;
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_TRUE(TranslateMessage(&msg));
        const auto rest = Drain();
        ASSERT_EQ(rest.size(), 2u);
        EXPECT_EQ(rest[0].message, c.charMessage);
        EXPECT_EQ(rest[0].wParam, c.character);
        // The character carries the lParam of its key-down.
        EXPECT_EQ(rest[0].lParam, 0x1C0001);
        EXPECT_EQ(rest[0].hwnd, window);
        EXPECT_EQ(rest[1].message, WM_KEYUP);
    }
}

TEST_F(MessageQueueTest, TranslateMakesNothingForKeysWithoutCharactersOrKeyUps) {
    HWND window = MakeWindow();
    const MSG shift{window, WM_KEYDOWN, 0x10, 0, 0};
    const MSG f1{window, WM_KEYDOWN, 0x70, 0, 0};
    // 'A' has a character, so it is the message kind alone that makes this one yield nothing.
    const MSG keyUp{window, WM_KEYUP, 'A', 0, 0};
    EXPECT_FALSE(TranslateMessage(&shift));
    EXPECT_FALSE(TranslateMessage(&f1));
    EXPECT_FALSE(TranslateMessage(&keyUp));
    EXPECT_TRUE(Drain().empty());
}

TEST_F(MessageQueueTest, PostsFromAnotherThreadAllArriveInOrder) {
    HWND window = MakeWindow();
    constexpr WPARAM kCount = 2000;
    std::thread poster([window] {
        // Each wParam is a running number, so the reader can notice a lost, doubled or swapped
        // message.
        for (WPARAM i = 0; i < kCount; ++i) {
            PostMessageA(window, WM_USER + 1, i, 0);
        }
    });
    WPARAM expected = 0;
    while (expected < kCount) {
        MSG msg;
        // With no handles to wait for, WAIT_OBJECT_0 is the answer that says messages have
        // arrived.
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            continue;
        }
        // One wake-up may stand for many posts, so everything waiting is read before the next
        // wait.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ASSERT_EQ(msg.wParam, expected);
            ++expected;
        }
    }
    // Once the poster has ended nothing more can arrive, so the empty queue below proves there
    // were no extra messages.
    poster.join();
    EXPECT_TRUE(Drain().empty());
}

}  // namespace

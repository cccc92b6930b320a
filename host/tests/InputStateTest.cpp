// The key and pointer state the message loop keeps, and the characters made from key-downs.
#include <string>

#include "host/VirtualKeys.h"
#include "host/src/Cp1252.h"
#include "host/tests/HostTest.h"

namespace {

class InputStateTest : public HostTest {};

// Queuing a message changes no key state; taking it with PeekMessageA does. The checks between the
// calls pin down that order.
TEST_F(InputStateTest, KeyStateFollowsTheMessagesTaken) {
    HWND window = MakeWindow();
    host::headless::QueueInput(MSG{window, WM_KEYDOWN, VK_SHIFT, 1, 0});
    host::headless::QueueInput(MSG{window, WM_KEYDOWN, VK_CAPITAL, 1, 0});
    host::headless::QueueInput(MSG{window, WM_KEYUP, VK_CAPITAL, 1, 0});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // The high bit of the result means the key is down, which makes the signed value negative.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);  // not taken yet
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // 0x8000 is the down bit and 1 the toggle bit. Without the cast the signed result would be
    // negative and never equal 0x8001.
    EXPECT_EQ(static_cast<uint16_t>(GetKeyState(VK_CAPITAL)), 0x8001);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);  // up, still toggled on
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    // Codes outside the 256 virtual keys read as up instead of reaching past the table.
    EXPECT_EQ(GetKeyState(300), 0);
    EXPECT_EQ(GetKeyState(-1), 0);
}

TEST_F(InputStateTest, MouseMessagesSetTheButtonsAndThePointer) {
    HWND window = MakeWindow();
    // The last argument picks the right button, and one click queues two messages, down and then
    // up.
    host::headless::QueueClick(window, 30, 40, true);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_RBUTTONDOWN);
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    POINT point{};
    ASSERT_TRUE(GetCursorPos(&point));
    // GetCursorPos gives screen coordinates, so they are turned back into the window's own before
    // comparing with 30, 40.
    ASSERT_TRUE(ScreenToClient(window, &point));
    EXPECT_EQ(point.x, 30);
    EXPECT_EQ(point.y, 40);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_RBUTTONUP);
    EXPECT_EQ(GetKeyState(VK_RBUTTON), 0);
    // Put elsewhere, the pointer stays there until the next mouse message is taken.
    ASSERT_TRUE(SetCursorPos(5, 6));
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 6);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // no move is made up headless
}

TEST_F(InputStateTest, CaptureBelongsToALiveWindow) {
    HWND window = MakeWindow();
    // SetCapture returns the window that had the capture before: none at first, then the window
    // itself.
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(SetCapture(window), window);
    EXPECT_EQ(GetCapture(), window);
    DestroyWindow(window);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputStateTest, TranslateMakesCharactersWithShiftCapsLockAndControl) {
    HWND window = MakeWindow();
    struct Case {
        std::vector<UINT> held;  // keys taken down before
        UINT key;
        UINT message;
        WPARAM character;
    };
    // Control turns a letter into its place in the alphabet, A to 1 and Z to 26. Caps Lock changes
    // letters only, so '3' stays '3' while 'B' comes out as a capital.
    const Case cases[] = {
        {{}, 'A', WM_CHAR, 'a'},
        {{VK_SHIFT}, 'A', WM_CHAR, 'A'},
        {{VK_SHIFT}, '1', WM_CHAR, '!'},
        {{VK_SHIFT}, VK_OEM_2, WM_CHAR, '?'},
        {{}, VK_OEM_7, WM_CHAR, '\''},
        {{VK_CAPITAL}, 'B', WM_CHAR, 'B'},
        {{VK_CAPITAL}, '3', WM_CHAR, '3'},
        {{VK_CONTROL}, 'A', WM_CHAR, 1},
        {{VK_CONTROL}, 'Z', WM_CHAR, 26},
        {{VK_CONTROL}, VK_RETURN, WM_CHAR, 13},
        {{}, VK_NUMPAD0 + 4, WM_CHAR, '4'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears keys still held and a Caps Lock left on by the case before; the window is made
        // anew afterwards.
        host::headless::Reset();
        window = MakeWindow();
        for (UINT key : c.held)
            host::headless::QueueInput(MSG{window, WM_KEYDOWN, key, 1, 0});
        // Caps Lock works by its toggle, so it is released again and only the toggle remains.
        if (!c.held.empty() && c.held[0] == VK_CAPITAL)
            host::headless::QueueInput(MSG{window, WM_KEYUP, VK_CAPITAL, 1, 0});
        host::headless::QueueInput(MSG{window, WM_KEYDOWN, c.key, 1, 0});
        MSG msg;
        // Takes the held keys' messages first, which sets the state that TranslateMessage then
        // uses, and stops with the tested key in msg.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.wParam != c.key) {
        }
        ASSERT_EQ(msg.wParam, c.key);
        ASSERT_TRUE(TranslateMessage(&msg));
        // The character arrives as a message of its own, next in the queue.
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, c.message);
        EXPECT_EQ(msg.wParam, c.character);
    }
}

TEST_F(InputStateTest, Utf8BecomesWindows1252) {
    using host::detail::Utf8ToCp1252;
    EXPECT_EQ(Utf8ToCp1252("plain"), "plain");
    EXPECT_EQ(Utf8ToCp1252("Caf\xC3\xA9 \xE2\x82\xAC\xE2\x84\xA2"), "Caf\xE9 \x80\x99");
    // One '?' stands for each character that Windows-1252 lacks, not for each of its bytes: four
    // bytes, three bytes and a cut-off sequence give one each.
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80|\xE6\xBC\xA2|\xC2"), "?|?|?");
    EXPECT_EQ(Utf8ToCp1252("\xFF"
                           "a"),
              "?a");
    // Some bytes, such as 0x81, have no character assigned in Windows-1252, yet they must survive
    // the round trip too.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToCp1252(host::detail::Cp1252ToUtf8(one)), one) << byte;
    }
}

}  // namespace

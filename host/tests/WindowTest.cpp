/*
 * Exercises the life of a host window through the Win32-style calls: registering its class,
 * creating, messaging, painting, focusing and destroying it. The fixture supplies a registered
 * class whose procedure records the messages it receives, and the tests compare that record with
 * what the calls return. Text and path calls are also checked for how they cut a result to a small
 * buffer.
 */
#include <cstring>
#include <string>

#include "host/Display.h"
#include "host/Gdi.h"
#include "host/Host.h"
#include "host/tests/HostTest.h"

namespace {

using WindowTest = HostTest;

TEST_F(WindowTest, ClassNamesAreUniqueWithoutRegardToCase) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = "testwindow";
    // The fixture's class is already registered as TestWindow, so this spelling collides with it
    // and registration answers 0.
    EXPECT_EQ(RegisterClassA(&wc), 0);
    wc.lpszClassName = "Other";
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(CreateWindowExA(0, "Missing", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    HWND window = CreateWindowExA(0, "OTHER", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(UnregisterClassA("other", nullptr));  // still has a window
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA("other", nullptr));
}

TEST_F(WindowTest, CreateSendsCreateWithTheCreationParameters) {
    int param = 0;
    HWND window =
        CreateWindowExA(0, "TestWindow", "Title", WS_POPUP, 5, 6, 320, 200, nullptr, nullptr, nullptr, &param);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(ReceivedMessages().size(), 1u);
    const Received& create = ReceivedMessages()[0];
    EXPECT_EQ(create.hwnd, window);
    EXPECT_EQ(create.message, WM_CREATE);
    EXPECT_EQ(LastCreate().lpCreateParams, &param);
    EXPECT_EQ(LastCreate().x, 5);
    EXPECT_EQ(LastCreate().y, 6);
    EXPECT_EQ(LastCreate().cx, 320);
    EXPECT_EQ(LastCreate().cy, 200);
    EXPECT_STREQ(LastCreate().lpszName, "Title");
    // The client area equals the full 320 x 200 asked for, since no frame is taken off.
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), WS_POPUP);
}

TEST_F(WindowTest, CreateAnsweredWithMinusOneDestroysTheWindow) {
    CreateAnswer() = -1;
    EXPECT_EQ(MakeWindow(), nullptr);
    ASSERT_EQ(ReceivedMessages().size(), 2u);
    EXPECT_EQ(ReceivedMessages()[0].message, WM_CREATE);
    // The refused window still gets WM_DESTROY, so a procedure can release what it set up in
    // WM_CREATE; only then does the handle stop being valid.
    EXPECT_EQ(ReceivedMessages()[1].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(ReceivedMessages()[0].hwnd));
}

// The posted WM_CLOSE is dispatched, default handling destroys the window, and the procedure's
// answer to WM_DESTROY puts WM_QUIT in the queue with exit code 7. The initial -1 shows when no
// quit message came.
TEST_F(WindowTest, CloseThroughDefWindowProcDestroysAndTheProcedureQuits) {
    HWND window = MakeWindow();
    ReceivedMessages().clear();
    ASSERT_TRUE(PostMessageA(window, WM_CLOSE, 0, 0));
    MSG msg;
    int quitCode = -1;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageA returns true for WM_QUIT too, unlike GetMessageA, so the loop has to look
        // for it.
        if (msg.message == WM_QUIT) {
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(quitCode, 7);
    ASSERT_EQ(ReceivedMessages().size(), 2u);
    EXPECT_EQ(ReceivedMessages()[0].message, WM_CLOSE);
    EXPECT_EQ(ReceivedMessages()[1].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowTest, TextRoundTripsThroughSetTextAndIsCutToTheBuffer) {
    HWND window = MakeWindow("First");
    char buffer[64];
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "First");

    // The space after \x80 also ends the escape; without it the 5 would be read as another hex
    // digit.
    const char* text = "Caf\xE9 \x80 5";  // Windows-1252 bytes are kept as they are
    ASSERT_TRUE(SetWindowTextA(window, text));
    EXPECT_EQ(GetWindowTextA(window, buffer, sizeof buffer), static_cast<int>(std::strlen(text)));
    EXPECT_STREQ(buffer, text);
    EXPECT_EQ(ReceivedMessages().back().message, WM_SETTEXT);

    // Four bytes hold three characters and the terminator, and the returned count leaves the
    // terminator out.
    char small[4];
    EXPECT_EQ(GetWindowTextA(window, small, sizeof small), 3);
    EXPECT_STREQ(small, "Caf");
}

TEST_F(WindowTest, UserDataAndProcedureCanBeReplaced) {
    HWND window = MakeWindow();
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 99), 1234);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 99);

    // A lambda converts to WNDPROC only without captures, so the counter must be static. It is set
    // to 0 again because it outlives a repeated run of the test.
    static int calls = 0;
    calls = 0;
    WNDPROC replacement = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        ++calls;
        return 5;
    };
    const auto old = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<intptr_t>(replacement));
    EXPECT_EQ(old, reinterpret_cast<intptr_t>(&RecordingProc));
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowTest, ShowWindowAnswersTheFormerVisibility) {
    HWND window = MakeWindow();
    // The answer is the state before the call, so this FALSE shows that the fixture's window
    // starts hidden.
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(ShowWindow(window, SW_HIDE));
}

TEST_F(WindowTest, ModuleFileNameIsTheExecutablePathCutToTheBuffer) {
    ASSERT_NE(GetModuleHandleA(nullptr), nullptr);
    host::SetExecutablePath("/opt/tovis/bin/tovis");
    char buffer[64];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 20u);
    EXPECT_STREQ(buffer, "/opt/tovis/bin/tovis");
    char small[5];
    // A cut path returns the buffer size, 5, although only four characters and the terminator fit.
    // An uncut one returns its length without the terminator, 20 above.
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA(nullptr), small, sizeof small), 5u);
    EXPECT_STREQ(small, "/opt");
    host::SetExecutablePath("tovis");
}

}  // namespace

namespace {

TEST_F(WindowTest, PaintingCoversTheClientAreaAndFocusFollowsLiveWindows) {
    HWND first = CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 320, 200, nullptr, nullptr, nullptr, nullptr);
    HWND second = CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(first, &paint);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(paint.hdc, dc);
    EXPECT_EQ(paint.rcPaint.right, 320);
    EXPECT_EQ(paint.rcPaint.bottom, 200);
    // One unit is one pixel: MM_TEXT is kept, any other mode refused.
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
    EXPECT_EQ(SetMapMode(dc, 8), 0);
    EXPECT_TRUE(EndPaint(first, &paint));
    EXPECT_EQ(BeginPaint(first, nullptr), nullptr);

    // Clears the focus first, so that the former owner returned by the next call is known to be
    // null.
    SetFocus(nullptr);
    EXPECT_EQ(SetFocus(first), nullptr);
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(GetFocus(), second);
    DestroyWindow(second);
    // Focus goes to nobody when its owner is destroyed; it does not return to the first window.
    EXPECT_EQ(GetFocus(), nullptr);
    // A window that is gone cannot take the keyboard.
    EXPECT_EQ(SetFocus(second), nullptr);
    DestroyWindow(first);
}

}  // namespace

/*
 * Checks how the host places windows on its headless desktop: the work area, frame sizes, moving
 * and resizing, and which window is in front. Each test calls the Win32-style functions and
 * compares the results with the messages the fixture's window procedure recorded. Calls on a
 * destroyed window have to fail.
 */
#include "host/Display.h"
#include "host/tests/HostTest.h"

namespace {

using WindowPlacementTest = HostTest;

TEST_F(WindowPlacementTest, WorkAreaIsTheHeadlessDesktop) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const host::DesktopMode desktop = host::GetDesktopMode();
    EXPECT_EQ(work.left, 0);
    EXPECT_EQ(work.top, 0);
    EXPECT_EQ(work.right, desktop.width);
    EXPECT_EQ(work.bottom, desktop.height);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(0x0001, 0, &work, 0));
}

// Host windows have no frame, so neither a captioned style nor the menu argument may grow the
// rectangle.
TEST_F(WindowPlacementTest, FramelessStylesLeaveTheRectangle) {
    for (DWORD style : {WS_POPUP, WS_POPUPWINDOW | WS_VISIBLE | WS_DLGFRAME, WS_OVERLAPPEDWINDOW}) {
        RECT rect{0, 0, 800, 600};
        EXPECT_TRUE(AdjustWindowRectEx(&rect, style, FALSE, 0));
        EXPECT_TRUE(AdjustWindowRect(&rect, style, TRUE));
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 800);
        EXPECT_EQ(rect.bottom, 600);
    }
    EXPECT_FALSE(AdjustWindowRect(nullptr, WS_POPUP, FALSE));
}

TEST_F(WindowPlacementTest, MovingSendsMoveAndSizeOnlyForWhatChanged) {
    HWND window = MakeWindow();
    ReceivedMessages().clear();
    ASSERT_TRUE(MoveWindow(window, -12, 30, 640, 480, TRUE));
    ASSERT_EQ(ReceivedMessages().size(), 1u);
    EXPECT_EQ(ReceivedMessages()[0].message, WM_MOVE);
    // The coordinates are packed as 16-bit words: -12 arrives as 0xFFF4, which reads as 65524
    // without the signed cast.
    EXPECT_EQ(static_cast<int16_t>(ReceivedMessages()[0].lParam & 0xFFFF), -12);
    EXPECT_EQ(ReceivedMessages()[0].lParam >> 16, 30);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_EQ(origin.x, -12);
    EXPECT_EQ(origin.y, 30);

    ReceivedMessages().clear();
    // Position kept by the flag; the size changes.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 500, 500, 320, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_EQ(ReceivedMessages().size(), 1u);
    EXPECT_EQ(ReceivedMessages()[0].message, WM_SIZE);
    EXPECT_EQ(ReceivedMessages()[0].lParam, (200 << 16) | 320);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, -12);
    EXPECT_EQ(rect.top, 30);
    // The kept origin plus the new size: -12 + 320 = 308, and 30 + 200 = 230 for the bottom.
    EXPECT_EQ(rect.right, 308);
    EXPECT_EQ(rect.bottom, 230);

    ReceivedMessages().clear();
    // With both move and size suppressed, a frame change alone sends nothing.
    EXPECT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED));
    EXPECT_TRUE(ReceivedMessages().empty());

    DestroyWindow(window);
    EXPECT_FALSE(MoveWindow(window, 0, 0, 1, 1, FALSE));
    EXPECT_FALSE(SetWindowPos(window, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(GetWindowRect(window, &rect));
}

TEST_F(WindowPlacementTest, ForegroundWindowTakesTheKeyboard) {
    HWND first = MakeWindow("First");
    HWND second = MakeWindow("Second");
    // Creating windows does not bring them to the front; only the explicit call does.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    ASSERT_TRUE(SetForegroundWindow(second));
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    ASSERT_TRUE(SetForegroundWindow(first));
    EXPECT_EQ(GetForegroundWindow(), first);
    DestroyWindow(first);
    // Destroying the front window leaves none in front; the second window is not promoted.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_FALSE(SetForegroundWindow(first));
    DestroyWindow(second);
}

}  // namespace

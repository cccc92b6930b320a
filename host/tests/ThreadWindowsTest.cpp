// A window of a thread other than the main one: its own queue and message loop, timers of its loop,
// messages the main thread sends it and waits for, and its pixels drawn through GetDC.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "host/Gdi.h"
#include "host/Headless.h"
#include "host/PlainWindows.h"
#include "host/ProgramBitmaps.h"
#include "host/ThreadMessages.h"
#include "host/ThreadWindows.h"
#include "host/Threads.h"
#include "host/Time.h"
#include "host/Windows.h"

namespace {

constexpr UINT kAnswerThreadId = WM_USER + 1;
constexpr COLORREF kPainted = RGB(255, 0, 0);  // pure red: 0xF800 in RGB 565

std::atomic<HWND> gWindow{nullptr};
std::atomic<int> gTimerCalls{0};
std::atomic<DWORD> gTimerThread{0};
UINT_PTR gTimer = 0;

LRESULT ThreadWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(hwnd, &paint);
            HBRUSH brush = CreateSolidBrush(kPainted);
            FillRect(dc, &paint.rcPaint, brush);
            EndPaint(hwnd, &paint);
            DeleteObject(brush);
            return 0;
        }
        case kAnswerThreadId:
            return static_cast<LRESULT>(GetCurrentThreadId());
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Counts its calls and stops itself after the first.
void OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    gTimerThread = GetCurrentThreadId();
    ++gTimerCalls;
    KillTimer(nullptr, id);
}

// The thread: a window of 40 x 30 at (100, 50), painted at once, a timer of a second, its own loop.
DWORD WindowThread(void* ready) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &ThreadWindowProc;
    wc.lpszClassName = "ThreadWindow";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "ThreadWindow", "", WS_POPUP | WS_BORDER, 100, 50, 40, 30, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    gTimer = SetTimer(nullptr, 0, 1000, &OnTimer);
    gWindow = hwnd;
    SetEvent(static_cast<HANDLE>(ready));
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 3;
}

class ThreadWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        gWindow = nullptr;
        gTimerCalls = 0;
        gTimerThread = 0;
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &WindowThread, ready_, 0, &threadId_);
        ASSERT_NE(thread_, nullptr);
        ASSERT_EQ(WaitForSingleObject(ready_, INFINITE), WAIT_OBJECT_0);
        host::headless::WaitForIdleThreads();
    }
    void TearDown() override {
        if (IsWindow(gWindow))
            SendMessageA(gWindow, WM_CLOSE, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(ready_);
        host::headless::Reset();
    }

    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

TEST_F(ThreadWindowsTest, PaintedPixelsAreTheWindowsPicture) {
    const host::headless::WindowPicture picture = host::headless::LastThreadWindowPicture();
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 30);
    EXPECT_EQ(picture.pixels.front(), 0xF800);
    EXPECT_EQ(picture.pixels.back(), 0xF800);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(gWindow, &rect));
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
}

TEST_F(ThreadWindowsTest, SentMessagesRunOnTheWindowsThreadAndTheSenderWaitsForTheAnswer) {
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(gWindow, kAnswerThreadId, 0, 0)), threadId_);
    // WM_CLOSE destroys the window on its thread before the send returns; the loop then ends.
    SendMessageA(gWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(gWindow));
    ASSERT_EQ(WaitForSingleObject(thread_, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread_, &code));
    EXPECT_EQ(code, 3u);
    // The picture stays for the screenshot; the thread that is gone answers nothing.
    EXPECT_EQ(host::headless::LastThreadWindowPicture().width, 40);
    EXPECT_EQ(SendMessageA(gWindow, kAnswerThreadId, 0, 0), 0);
}

TEST_F(ThreadWindowsTest, TimerOfTheThreadsLoopRunsOnThatThreadFromTheManualClock) {
    host::headless::AdvanceClock(999);
    host::headless::WaitForIdleThreads();
    EXPECT_EQ(gTimerCalls, 0);
    host::headless::AdvanceClock(1);
    host::headless::WaitForIdleThreads();
    EXPECT_EQ(gTimerCalls, 1);
    EXPECT_EQ(gTimerThread, threadId_);
    // It killed itself: no second call.
    host::headless::AdvanceClock(3000);
    host::headless::WaitForIdleThreads();
    EXPECT_EQ(gTimerCalls, 1);
    EXPECT_FALSE(KillTimer(nullptr, gTimer));
}

TEST_F(ThreadWindowsTest, ThreadThatEndsStopsItsTimers) {
    SendMessageA(gWindow, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(thread_, INFINITE), WAIT_OBJECT_0);
    host::headless::AdvanceClock(2000);
    EXPECT_EQ(gTimerCalls, 0);
}

TEST(ThreadWindowScreenshotTest, SplashPictureIsWrittenBesideTheGamesScreenshot) {
    EXPECT_EQ(host::ThreadWindowScreenshotPath("shots/run.png"), "shots/run-splash.png");
    EXPECT_EQ(host::ThreadWindowScreenshotPath("run"), "run-splash");
}

// An 8-bit BMP of 3 x 2 pixels: index 0 black, 1 green; the bottom row first, rows padded to 4 bytes.
std::vector<uint8_t> SmallBmp() {
    std::vector<uint8_t> bmp(14 + 40 + 2 * 4 + 2 * 4, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bmp[at], &v, 4); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<uint32_t>(bmp.size()));
    put32(10, 14 + 40 + 8);
    put32(14, 40);
    put32(18, 3);
    put32(22, 2);
    bmp[26] = 1;
    bmp[28] = 8;
    put32(46, 2);
    bmp[54 + 4 + 1] = 255;  // colour 1: green
    bmp[62 + 4 + 0] = 1;    // top row: x = 0 green
    return bmp;
}

TEST(ProgramBitmapsTest, BitmapsInsideTheProgramLoadByIdWithTheirSizeAndColours) {
    const std::vector<uint8_t> bmp = SmallBmp();
    const std::vector<uint8_t> cut(bmp.begin(), bmp.end() - 5);
    const ProgramBitmap table[] = {{60, bmp.data(), bmp.size()}, {61, cut.data(), cut.size()}};
    host::InstallProgramBitmaps(table, 2);
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(60));
    ASSERT_NE(bitmap, nullptr);
    BITMAP size{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof size, &size), static_cast<int>(sizeof size));
    EXPECT_EQ(size.bmWidth, 3);
    EXPECT_EQ(size.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
    // A cut file, an id that is not there, and another module's resources load nothing.
    EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(61)), nullptr);
    EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(62)), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(60)), nullptr);
    host::InstallProgramBitmaps(nullptr, 0);
}

}  // namespace

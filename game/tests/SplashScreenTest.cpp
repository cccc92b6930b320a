// The splash thread on the headless host's manual clock: picture 60, then 61 a second later; closed
// before that, 61 never shows; without 60 no window and an exit code of -1; closing always raises
// the main window and leaves no splash thread behind.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/ProgramBitmaps.h"
#include "game/app/SplashBitmapIds.h"
#include "game/app/SplashScreen.h"
#include "host/Gdi.h"
#include "host/Headless.h"
#include "host/PlainWindows.h"
#include "host/ProgramBitmaps.h"
#include "host/ThreadWindows.h"
#include "host/Windows.h"

namespace {

// Drops the low bits of each channel and packs the rest with red on top: RGB(255, 128, 8) leaves
// 31, 32 and 1, which pack to 0xFC01.
uint16_t Rgb565(COLORREF c) {
    return static_cast<uint16_t>(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) | (GetBValue(c) >> 3));
}

// A bitmap of the program as the splash window shows it: RGB 565, top row first.
host::headless::WindowPicture ProgramPicture(uint16_t id) {
    // Goes back in its default state when the bitmap cannot be loaded, so a test that relies on a
    // real picture has to check the width first.
    host::headless::WindowPicture picture;
    HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (bitmap == nullptr)
        return picture;
    BITMAP size{};
    GetObjectA(bitmap, sizeof size, &size);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    picture.width = size.bmWidth;
    picture.height = size.bmHeight;
    for (int y = 0; y < size.bmHeight; ++y) {
        for (int x = 0; x < size.bmWidth; ++x)
            picture.pixels.push_back(Rgb565(GetPixel(dc, x, y)));
    }
    // The bitmap has to leave the DC before the deletes, because GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

bool Shows(const host::headless::WindowPicture& shown, const host::headless::WindowPicture& expected) {
    return shown.width == expected.width && shown.height == expected.height && shown.pixels == expected.pixels;
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        InstallGameBitmaps();
        WNDCLASSA wc{};
        wc.lpfnWndProc = &MainProc;
        wc.lpszClassName = "SplashTestMain";
        RegisterClassA(&wc);
        main_ = CreateWindowExA(0, "SplashTestMain", "main", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override {
        // Comes first so that a splash thread left running by a failed assertion ends before the
        // bitmaps and the host are reset.
        CloseSplash(nullptr);
        // One test swaps in an empty table; the real one goes back here.
        InstallGameBitmaps();
        host::headless::Reset();
    }
    static void InstallGameBitmaps() {
        size_t count = 0;
        const ProgramBitmap* bitmaps = GetProgramBitmaps(&count);
        host::InstallProgramBitmaps(bitmaps, count);
    }
    // Waits after moving the clock, so that what the new time sets off on the splash thread is
    // done before the test looks at the picture.
    static void Advance(double milliseconds) {
        host::headless::AdvanceClock(milliseconds);
        host::headless::WaitForIdleThreads();
    }

    HWND main_ = nullptr;
};

TEST_F(SplashScreenTest, FirstPictureCentredThenTheSecondAfterASecondThenClosedForTheMainWindow) {
    const auto first = ProgramPicture(kSplashFirstPicture);
    const auto second = ProgramPicture(kSplashSecondPicture);
    ASSERT_GT(first.width, 0);
    // If both pictures were equal, the checks on the switch between them would prove nothing.
    ASSERT_FALSE(Shows(first, second));
    ASSERT_NE(StartSplashThread(), 0u);
    HWND splash = WaitForSplashWindow();
    ASSERT_NE(splash, nullptr);
    host::headless::WaitForIdleThreads();
    EXPECT_TRUE(Shows(host::headless::LastThreadWindowPicture(), first));
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(splash, &rect));
    // Screen and picture are halved separately, which matters for odd sizes: 800 and 301 give 400
    // - 150 = 250, while (800 - 301) / 2 would give 249.
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - first.width / 2);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - first.height / 2);
    EXPECT_EQ(rect.right - rect.left, first.width);

    // Stopping at 999 and then adding 1 pins the switch to the full second.
    Advance(999);
    EXPECT_TRUE(Shows(host::headless::LastThreadWindowPicture(), first));
    Advance(1);
    EXPECT_TRUE(Shows(host::headless::LastThreadWindowPicture(), second));

    CloseSplash(main_);
    // Nothing waits between the close and these checks, so CloseSplash must return only after the
    // window and its thread are gone.
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_FALSE(SplashThreadRunning());
    EXPECT_EQ(GetForegroundWindow(), main_);
}

TEST_F(SplashScreenTest, ClosedWithinTheFirstSecondTheSecondPictureNeverShows) {
    const auto first = ProgramPicture(kSplashFirstPicture);
    ASSERT_NE(StartSplashThread(), 0u);
    HWND splash = WaitForSplashWindow();
    ASSERT_NE(splash, nullptr);
    Advance(500);
    CloseSplash(main_);
    EXPECT_FALSE(IsWindow(splash));
    EXPECT_FALSE(SplashThreadRunning());
    // Runs well past the second at which the switch was due; the host still reports the last
    // picture drawn, although its window is gone.
    Advance(2000);
    EXPECT_TRUE(Shows(host::headless::LastThreadWindowPicture(), first));
}

TEST_F(SplashScreenTest, WithoutTheFirstPictureNoWindowAndClosingOnlyRaisesTheMainWindow) {
    host::InstallProgramBitmaps(nullptr, 0);
    // Runs the thread's body directly on the test's own thread to read its exit code; the lines
    // below then go through a real thread.
    EXPECT_EQ(SplashThreadMain(GetModuleHandleA(nullptr)), static_cast<DWORD>(-1));
    ASSERT_NE(StartSplashThread(), 0u);
    // The wait has to end with null when the thread stops without making a window, rather than
    // block.
    EXPECT_EQ(WaitForSplashWindow(), nullptr);
    CloseSplash(main_);
    EXPECT_FALSE(SplashThreadRunning());
    EXPECT_EQ(GetForegroundWindow(), main_);
    EXPECT_EQ(host::headless::LastThreadWindowPicture().width, 0);
}

}  // namespace

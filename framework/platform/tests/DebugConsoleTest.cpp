// The debug stream's console window, headless: placed on the right third of the work area, the kept
// lines painted from the scroll position (which follows new lines while at the end), the scroll bar's
// requests and presses, the command line typed into the window, and the font command.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/platform/cJXDebugStreamW95.h"
#include "host/Gdi.h"
#include "host/Headless.h"
#include "host/Messages.h"
#include "host/PlainWindows.h"
#include "host/ThreadWindows.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace {

constexpr uint16_t kInk = 0x0000;  // black in RGB 565

class DebugConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        ASSERT_TRUE(stream.Init());
        ASSERT_TRUE(stream.HasWindow());
        Pump();
    }
    void TearDown() override {
        stream.Shutdown();
        host::headless::Reset();
    }

    // Hands out the queued messages (the paints among them).
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    void Type(const std::string& text) {
        for (const char c : text)
            PostMessageA(stream.GetWindow(), WM_CHAR, static_cast<uint8_t>(c), 1);
        Pump();
    }
    // Whether any pixel of the rows [top, bottom) and columns [left, right) is ink.
    static bool InkIn(const host::headless::WindowPicture& picture, int top, int bottom, int right, int left = 0) {
        for (int y = std::max(0, top); y < std::min(bottom, picture.height); ++y) {
            for (int x = left; x < std::min(right, picture.width); ++x) {
                if (picture.pixels[static_cast<size_t>(y * picture.width + x)] == kInk)
                    return true;
            }
        }
        return false;
    }
    int LineHeight() {
        RECT client{};
        GetClientRect(stream.GetWindow(), &client);
        return (client.bottom - cJXDebugStreamW95::kInputHeight) / std::max(1, stream.GetVisibleRows());
    }

    cJXDebugStreamW95 stream;
};

TEST_F(DebugConsoleTest, TheWindowTakesTheRightThirdOfTheWorkAreaUntilShutdown) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    RECT window{};
    ASSERT_TRUE(GetWindowRect(stream.GetWindow(), &window));
    const int width = (work.right - work.left) / 3;
    EXPECT_EQ(window.left, work.right - width);
    EXPECT_EQ(window.right, work.right);
    EXPECT_EQ(window.top, work.top);
    EXPECT_EQ(window.bottom, work.bottom);
    char title[64] = {};
    GetWindowTextA(stream.GetWindow(), title, sizeof title);
    EXPECT_STREQ(title, "Vantor Debug Window");
    // Painted: the picture is the window's.
    const host::headless::WindowPicture picture = host::headless::LastThreadWindowPicture();
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, work.bottom - work.top);

    stream.WriteText("kept\n");
    HWND console = stream.GetWindow();
    ASSERT_TRUE(stream.Shutdown());
    EXPECT_FALSE(IsWindow(console));
    EXPECT_FALSE(stream.SetFont(cQLString("Courier New"), 10));
    EXPECT_EQ(stream.GetLines().front(), "kept");
}

TEST_F(DebugConsoleTest, TheLinesArePaintedFromTheScrollPositionWhichFollowsNewLinesAtTheEnd) {
    const int rows = stream.GetVisibleRows();
    ASSERT_GT(rows, 10);
    const int height = LineHeight();
    const int right = host::headless::LastThreadWindowPicture().width - cJXDebugStreamW95::kScrollBarWidth;
    stream.WriteText("abc\ndef\n");
    Pump();
    host::headless::WindowPicture picture = host::headless::LastThreadWindowPicture();
    // Two lines of text, the third empty, nothing below.
    EXPECT_TRUE(InkIn(picture, 0, height, right));
    EXPECT_TRUE(InkIn(picture, height, 2 * height, right));
    EXPECT_FALSE(InkIn(picture, 2 * height, rows * height, right));

    for (int i = 0; i < 2 * rows; ++i)
        stream.WriteText("line\n");
    Pump();
    const int lines = 2 + 2 * rows + 1;
    EXPECT_EQ(stream.GetScrollTop(), lines - rows);
    EXPECT_EQ(stream.GetScrollPosition(), lines - rows);  // at the end, following
    const host::headless::WindowPicture atEnd = host::headless::LastThreadWindowPicture();
    // The last line shown is the empty one.
    EXPECT_FALSE(InkIn(atEnd, (rows - 1) * height, rows * height, right));

    SendMessageA(stream.GetWindow(), WM_VSCROLL, SB_PAGEUP, 0);
    Pump();
    EXPECT_EQ(stream.GetScrollPosition(), lines - rows - 10);
    EXPECT_TRUE(InkIn(host::headless::LastThreadWindowPicture(), (rows - 1) * height, rows * height, right));
    // Scrolled up, new lines do not move the view.
    stream.WriteText("more\n");
    EXPECT_EQ(stream.GetScrollPosition(), lines - rows - 10);
    EXPECT_EQ(stream.GetScrollTop(), lines + 1 - rows);

    const struct {
        WORD request;
        int thumb;
        int position;
    } requests[] = {
        {SB_LINEDOWN, 0, lines - rows - 9},
        {SB_LINEUP, 0, lines - rows - 10},
        {SB_THUMBTRACK, 3, 3},
        {SB_LINEUP, 0, 2},
        {SB_PAGEUP, 0, 0},
        {SB_THUMBPOSITION, 9999, lines + 1 - rows},
        {SB_PAGEDOWN, 0, lines + 1 - rows},
    };
    for (const auto& r : requests) {
        SendMessageA(stream.GetWindow(), WM_VSCROLL, static_cast<WPARAM>(r.request | (r.thumb << 16)), 0);
        EXPECT_EQ(stream.GetScrollPosition(), r.position) << r.request;
    }
    // Back at the end: the same picture as before, one line further.
    Pump();
    EXPECT_FALSE(InkIn(host::headless::LastThreadWindowPicture(), (rows - 1) * height, rows * height, right));
}

TEST_F(DebugConsoleTest, PressesOnTheScrollBarsArrowsStepALine) {
    for (int i = 0; i < 3 * stream.GetVisibleRows(); ++i)
        stream.WriteText("line\n");
    const int end = stream.GetScrollPosition();
    RECT client{};
    GetClientRect(stream.GetWindow(), &client);
    const int x = client.right - cJXDebugStreamW95::kScrollBarWidth / 2;
    const auto press = [&](int y) {
        SendMessageA(stream.GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>((y << 16) | x));
    };
    press(2);
    EXPECT_EQ(stream.GetScrollPosition(), end - 1);
    press(client.bottom - cJXDebugStreamW95::kInputHeight - 2);
    EXPECT_EQ(stream.GetScrollPosition(), end);
    press(client.bottom - cJXDebugStreamW95::kInputHeight / 2);  // the command line: no scrolling
    EXPECT_EQ(stream.GetScrollPosition(), end);
}

TEST_F(DebugConsoleTest, ALineTypedIntoTheWindowRunsAndTheFontCommandSetsTheFont) {
    Type("hel");
    const host::headless::WindowPicture typing = host::headless::LastThreadWindowPicture();
    EXPECT_EQ(stream.GetInputText(), "hel");
    // The command line shows what is typed, inside its frame.
    const int inputTop = typing.height - cJXDebugStreamW95::kInputHeight;
    EXPECT_TRUE(InkIn(typing, inputTop + 2, typing.height - 2, 40, 2));
    Type("x\bp\r");
    EXPECT_EQ(stream.GetInputText(), "");
    std::vector<std::string> lines;
    for (const cQLString& line : stream.GetLines())
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{">help", "font  [size] [name]", ""}));

    const int rows = stream.GetVisibleRows();
    Type("font 30 Courier New\r");
    EXPECT_NE(stream.GetFont(), nullptr);
    EXPECT_LT(stream.GetVisibleRows(), rows);
    Type("font 30\r");  // no face: the window's own font again
    EXPECT_EQ(stream.GetFont(), nullptr);
    EXPECT_EQ(stream.GetVisibleRows(), rows);
}

}  // namespace

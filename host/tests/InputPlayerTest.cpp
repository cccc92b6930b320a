// The input script's player on the headless host: each event reaches the main window through the
// message queue when its frame has been presented, as the window system would post it, and the
// screenshots hold the frames as they were presented.
#include <png.h>

#include <string>
#include <vector>

#include "host/Display.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/VirtualKeys.h"
#include "host/testing/CapturedStderr.h"
#include "host/testing/TempFolder.h"
#include "host/tests/HostTest.h"

namespace {

// A message as the main loop took it: after how many presented frames, and whether Shift was down.
struct Taken {
    uint64_t frame;
    Out out;
    bool shiftDown;
};

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);
constexpr LPARAM kAlt = 0x20000001;
constexpr LPARAM kRepeat = 0x40000001;
constexpr LPARAM kAltUp = static_cast<LPARAM>(0xE0000001);

// The colour every pixel of frame n is drawn in.
uint16_t FrameColour(int n) {
    return static_cast<uint16_t>(0x0841 * n);
}

class InputPlayerTest : public HostTest {
protected:
    void TearDown() override {
        host::Options options;
        options.headless = true;
        host::Start(options);
        HostTest::TearDown();
    }

    // A headless host playing the script, with the main window's display open unless `display` is false.
    void Start(const std::string& script, bool display = true) {
        host::Options options;
        options.headless = true;
        std::string error;
        ASSERT_TRUE(host::ParseInputScript(script, "test.input", &options.input, &error)) << error;
        host::Start(options);
        window_ = MakeWindow();
        if (display) {
            ASSERT_NE(host::OpenDisplay(window_, kWidth, kHeight), nullptr);
        }
    }

    // The main loop's part: takes and translates every message, then draws and presents the next frame
    // in its own colour; `frames` times, then takes what is left.
    std::vector<Taken> Run(int frames) {
        std::vector<Taken> taken;
        for (int n = 0;; ++n) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                EXPECT_EQ(msg.hwnd, window_);
                taken.push_back(
                    {host::FramesPresented(), {msg.message, msg.wParam, msg.lParam}, GetKeyState(VK_SHIFT) < 0});
                TranslateMessage(&msg);
            }
            if (n == frames) {
                return taken;
            }
            if (host::FrameBuffer* frame = host::CurrentFrameBuffer()) {
                for (int y = 0; y < frame->height; ++y) {
                    auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(frame->pixels) +
                                                            static_cast<ptrdiff_t>(y) * frame->pitchBytes);
                    std::fill(row, row + frame->width, FrameColour(n + 1));
                }
                host::AddDisplayDamage(RECT{0, 0, frame->width, frame->height});
            }
            host::PresentFrame();
        }
    }

    static std::vector<Out> Messages(const std::vector<Taken>& taken) {
        std::vector<Out> out;
        for (const Taken& t : taken) {
            out.push_back(t.out);
        }
        return out;
    }

    HWND window_ = nullptr;
};

LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

TEST_F(InputPlayerTest, EventsArriveAsTheWindowSystemPostsThem) {
    struct Case {
        const char* script;
        std::vector<Out> expected;
    };
    const Case cases[] = {
        {"0 key +",
         {{WM_KEYDOWN, VK_SHIFT, 1},
          {WM_KEYDOWN, VK_OEM_PLUS, 1},
          {WM_CHAR, '+', 1},
          {WM_KEYUP, VK_OEM_PLUS, kUp},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        {"0 key Right shift",
         {{WM_KEYDOWN, VK_SHIFT, 1}, {WM_KEYDOWN, VK_RIGHT, 1}, {WM_KEYUP, VK_RIGHT, kUp}, {WM_KEYUP, VK_SHIFT, kUp}}},
        {"0 key Enter", {{WM_KEYDOWN, VK_RETURN, 1}, {WM_CHAR, 13, 1}, {WM_KEYUP, VK_RETURN, kUp}}},
        {"0 key c ctrl",
         {{WM_KEYDOWN, VK_CONTROL, 1},
          {WM_KEYDOWN, 'C', 1},
          {WM_CHAR, 3, 1},
          {WM_KEYUP, 'C', kUp},
          {WM_KEYUP, VK_CONTROL, kUp}}},
        {"0 key f alt",
         {{WM_SYSKEYDOWN, VK_MENU, kAlt},
          {WM_SYSKEYDOWN, 'F', kAlt},
          {WM_SYSCHAR, 'f', kAlt},
          {WM_SYSKEYUP, 'F', kAltUp},
          {WM_SYSKEYUP, VK_MENU, kUp}}},
        // Typed text: the keys that give the characters, and the others as characters alone.
        {"0 type a\xC3\xA9!",
         {{WM_KEYDOWN, 'A', 1},
          {WM_CHAR, 'a', 1},
          {WM_KEYUP, 'A', kUp},
          {WM_CHAR, 0xE9, 1},
          {WM_KEYDOWN, VK_SHIFT, 1},
          {WM_KEYDOWN, '1', 1},
          {WM_CHAR, '!', 1},
          {WM_KEYUP, '1', kUp},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        {"0 click 10 20 right shift",
         {{WM_KEYDOWN, VK_SHIFT, 1},
          {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, Point(10, 20)},
          {WM_RBUTTONUP, MK_SHIFT, Point(10, 20)},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        // A drag: the buttons held come with every mouse message until they are released.
        {"0 press 10 20\n0 move 30 40\n0 press 30 40 middle ctrl\n0 release 31 41\n0 release 31 41 middle",
         {{WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 20)},
          {WM_MOUSEMOVE, MK_LBUTTON, Point(30, 40)},
          {WM_KEYDOWN, VK_CONTROL, 1},
          {WM_MBUTTONDOWN, MK_LBUTTON | MK_MBUTTON | MK_CONTROL, Point(30, 40)},
          {WM_KEYUP, VK_CONTROL, kUp},
          {WM_LBUTTONUP, MK_MBUTTON, Point(31, 41)},
          {WM_MBUTTONUP, 0, Point(31, 41)}}},
        // A modified drag: the modifiers of a press stay down through the moves to the release as a hand
        // holds them; a line of the drag that names other modifiers changes them before it.
        {"0 press 10 20 shift\n0 move 30 40 shift\n0 release 30 40 shift",
         {{WM_KEYDOWN, VK_SHIFT, 1},
          {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Point(10, 20)},
          {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, Point(30, 40)},
          {WM_LBUTTONUP, MK_SHIFT, Point(30, 40)},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        {"0 press 10 20 ctrl\n0 move 30 40 ctrl shift\n0 release 50 60 shift\n0 move 70 80",
         {{WM_KEYDOWN, VK_CONTROL, 1},
          {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, Point(10, 20)},
          {WM_KEYDOWN, VK_SHIFT, 1},
          {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT | MK_CONTROL, Point(30, 40)},
          {WM_KEYUP, VK_CONTROL, kUp},
          {WM_LBUTTONUP, MK_SHIFT, Point(50, 60)},
          {WM_KEYUP, VK_SHIFT, kUp},
          {WM_MOUSEMOVE, 0, Point(70, 80)}}},
        // With no button held a move's modifiers are down around it alone.
        {"0 move 5 6 shift\n0 click 5 6",
         {{WM_KEYDOWN, VK_SHIFT, 1},
          {WM_MOUSEMOVE, MK_SHIFT, Point(5, 6)},
          {WM_KEYUP, VK_SHIFT, kUp},
          {WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 6)},
          {WM_LBUTTONUP, 0, Point(5, 6)}}},
        // The wheel: the distance (120 a notch) in wParam's high word beside the keys held, the point on the
        // screen (the window is at the screen's corner).
        {"0 wheel 10 20 -2 ctrl",
         {{WM_KEYDOWN, VK_CONTROL, 1},
          {WM_MOUSEWHEEL, (static_cast<WPARAM>(0x10000 - 240) << 16) | MK_CONTROL, Point(10, 20)},
          {WM_KEYUP, VK_CONTROL, kUp}}},
        {"0 press 5 5\n0 wheel 700 20 1",
         {{WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5)},
          {WM_MOUSEWHEEL, (WPARAM{120} << 16) | MK_LBUTTON, Point(kWidth - 1, 20)}}},
        // Without the capture, points outside the client area come as its nearest edge.
        {"0 move 700 -5", {{WM_MOUSEMOVE, 0, Point(kWidth - 1, 0)}}},
        {"0 close", {{WM_CLOSE, 0, 0}}},
        // A held key: down until its key-up; a key-down of the key held is its auto-repeat.
        {"0 keydown Left shift\n0 keydown Left shift\n0 keyup Left shift",
         {{WM_KEYDOWN, VK_SHIFT, 1},
          {WM_KEYDOWN, VK_LEFT, 1},
          {WM_KEYDOWN, VK_LEFT, kRepeat},
          {WM_KEYUP, VK_LEFT, kUp},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        {"0 keydown a\n0 keyup a", {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}, {WM_KEYUP, 'A', kUp}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Start(c.script);
        EXPECT_EQ(Messages(Run(0)), c.expected);
    }
}

TEST_F(InputPlayerTest, AWheelTurnCarriesThePointerOnTheScreen) {
    Start("0 wheel 10 20 3");
    ASSERT_TRUE(MoveWindow(window_, 100, 50, kWidth, kHeight, FALSE));
    EXPECT_EQ(Messages(Run(0)), (std::vector<Out>{{WM_MOUSEWHEEL, WPARAM{360} << 16, Point(110, 70)}}));
}

TEST_F(InputPlayerTest, ModifiersAreDownWhileTheirKeyIsHandled) {
    Start("0 key Left shift\n0 key Left");
    const std::vector<Taken> taken = Run(0);
    ASSERT_EQ(taken.size(), 6u);
    const bool shiftDown[] = {true, true, true, false, false, false};
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].shiftDown, shiftDown[i]) << i;
    }
}

TEST_F(InputPlayerTest, EachEventWaitsForItsFrameAndScreenshotsHoldThePresentedFrame) {
    TempFolder folder;
    Start("2 move 1 1\n2 screenshot " + folder.File("two.png") + "\n2 move 2 2\n4 click 3 3\n5 screenshot " +
          folder.File("five.png") + "\n5 screenshot " + folder.File("five again.png") + "\n9 close");
    const std::vector<Taken> taken = Run(6);
    ASSERT_EQ(taken.size(), 4u);
    const uint64_t frames[] = {2, 2, 4, 4};
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].frame, frames[i]) << i;
    }
    struct Shot {
        const char* name;
        int frame;
    };
    for (const Shot& shot : {Shot{"two.png", 2}, Shot{"five.png", 5}, Shot{"five again.png", 5}}) {
        SCOPED_TRACE(shot.name);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, folder.File(shot.name).c_str()));
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
        EXPECT_EQ(image.width, static_cast<png_uint_32>(kWidth));
        EXPECT_EQ(image.height, static_cast<png_uint_32>(kHeight));
        const auto pixel = static_cast<uint16_t>(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
        EXPECT_EQ(pixel, FrameColour(shot.frame));
    }
}

TEST_F(InputPlayerTest, InputWaitsForTheMainWindowAndFollowsItsCapture) {
    Start("0 move 700 -5\n0 press 700 -5", false);
    EXPECT_TRUE(Run(0).empty());
    ASSERT_NE(host::OpenDisplay(window_, kWidth, kHeight), nullptr);
    SetCapture(window_);
    // While the window holds the capture the point comes as it is.
    EXPECT_EQ(Messages(Run(0)),
              (std::vector<Out>{{WM_MOUSEMOVE, 0, Point(700, -5)}, {WM_LBUTTONDOWN, MK_LBUTTON, Point(700, -5)}}));
    ReleaseCapture();
}

TEST_F(InputPlayerTest, MovesDeliveredTogetherComeAsTheLastWhileClicksKeepTheirOrderAndPoints) {
    TempFolder folder;
    Start(
        "0 move 1 1\n0 move 2 2\n0 move 3 3\n0 click 10 20\n0 move 4 4\n0 press 5 5 right\n0 move 6 6\n"
        "0 move 7 7\n0 release 8 8 right\n0 key a\n0 move 9 9\n0 move 9 10\n"
        // Moves of different frames all come; a screenshot between two moves keeps them apart.
        "1 move 11 11\n1 move 12 12\n2 move 13 13\n3 move 14 14\n3 screenshot " +
        folder.File("three.png") +
        "\n3 move 15 15\n"
        // A move alone at its frame comes though the next frame has more.
        "5 move 16 16\n6 move 17 17\n6 click 18 18\n6 move 19 19");
    const std::vector<Taken> taken = Run(6);
    const std::vector<Out> expected = {
        {WM_MOUSEMOVE, 0, Point(3, 3)},
        {WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 20)},
        {WM_LBUTTONUP, 0, Point(10, 20)},
        {WM_MOUSEMOVE, 0, Point(4, 4)},
        {WM_RBUTTONDOWN, MK_RBUTTON, Point(5, 5)},
        {WM_MOUSEMOVE, MK_RBUTTON, Point(7, 7)},
        {WM_RBUTTONUP, 0, Point(8, 8)},
        {WM_KEYDOWN, 'A', 1},
        {WM_CHAR, 'a', 1},
        {WM_KEYUP, 'A', kUp},
        {WM_MOUSEMOVE, 0, Point(9, 10)},
        {WM_MOUSEMOVE, 0, Point(12, 12)},
        {WM_MOUSEMOVE, 0, Point(13, 13)},
        {WM_MOUSEMOVE, 0, Point(14, 14)},
        {WM_MOUSEMOVE, 0, Point(15, 15)},
        {WM_MOUSEMOVE, 0, Point(16, 16)},
        {WM_MOUSEMOVE, 0, Point(17, 17)},
        {WM_LBUTTONDOWN, MK_LBUTTON, Point(18, 18)},
        {WM_LBUTTONUP, 0, Point(18, 18)},
        {WM_MOUSEMOVE, 0, Point(19, 19)},
    };
    EXPECT_EQ(Messages(taken), expected);
    ASSERT_EQ(taken.size(), expected.size());
    const uint64_t frames[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 5, 6, 6, 6, 6};
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i].frame, frames[i]) << i;
}

// The game's state as the wait test sets it.
std::string& WaitState() {
    static std::string state;
    return state;
}

TEST_F(InputPlayerTest, AWaitHoldsTheEventsAfterItUntilTheGamesStateHasItsTextThenPutsThemOff) {
    WaitState() = "game time 1:00 AM\nperson \"Ada\": at tile 3,4, idle";
    host::SetScriptState([] { return WaitState(); });
    Start("1 move 1 1\n2 wait \"Ada\"*at tile 5,6,\n2 wait game time\n3 move 2 2\n4 click 3 3");
    std::vector<Taken> taken = Run(5);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].frame, 1u);
    CapturedStderr errors;
    WaitState() = "game time 1:01 AM\nperson \"Ada\": at tile 5,6, idle";
    taken = Run(4);
    host::SetScriptState(nullptr);
    // Held at frame 6, four frames after its own: the move of frame 3 comes at 7 and the click of 4 at 8,
    // and the wait for the game time right after it holds at once.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(Messages(taken), (std::vector<Out>{{WM_MOUSEMOVE, 0, Point(2, 2)},
                                                 {WM_LBUTTONDOWN, MK_LBUTTON, Point(3, 3)},
                                                 {WM_LBUTTONUP, 0, Point(3, 3)}}));
    EXPECT_EQ(taken[0].frame, 7u);
    EXPECT_EQ(taken[1].frame, 8u);
    EXPECT_EQ(errors.Text(),
              "tovis: line 2 of the input script waited 4 frames for \"person \"Ada\": at tile 5,6, idle\"\n"
              "tovis: line 3 of the input script waited 0 frames for \"game time 1:01 AM\"\n");
}

TEST_F(InputPlayerTest, AWaitWithoutTheGamesStateNeverHolds) {
    Start("1 wait game time\n2 move 1 1");
    EXPECT_TRUE(Run(4).empty());
}

TEST_F(InputPlayerTest, TheEndOfTheRunTellsOfWhatWasNotPlayed) {
    TempFolder folder;
    Start("1 move 1 1\n\n3 screenshot " + folder.File("late.png") + "\n4 close");
    Run(2);
    CapturedStderr errors;
    host::Stop();
    EXPECT_EQ(errors.Text(),
              "tovis: the run ended after 2 frames, before line 3 of the input script (frame 3): it and the lines "
              "after it were not played\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("late.png")));
}

}  // namespace

// SDL input through the whole host path: SDL events, the translator, the queue and TranslateMessage,
// run on SDL's off-screen video driver; and where the editor's second window opens there.
#include <SDL.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "host/Display.h"
#include "host/EditorDesktop.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/VirtualKeys.h"
#include "host/src/BackendImpl.h"
#include "host/src/InputPlayer.h"
#include "host/src/sdl/SdlBackend.h"
#include "host/tests/HostTest.h"

namespace {

// Gives each test an SDL back end with one 640 x 480 window, builders for SDL events addressed to
// it, and Run, which turns such events into the list of messages that came out.
class SdlInputTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        fakeDisplay_ = getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr;
        if (fakeDisplay_)
            setenv("DISPLAY", ":tovis-offscreen", 1);
        if (host::Start(host::Options{}) != host::Backend::Sdl)
            GTEST_SKIP() << "SDL's off-screen driver is not available";
        // The display size fixes the client area, and with it the last valid point, 639, 479, that
        // the clamping tests rely on.
        window_ = MakeWindow();
        ASSERT_NE(host::OpenDisplay(window_, 640, 480), nullptr);
        auto* backend = dynamic_cast<host::detail::SdlBackend*>(&host::detail::ActiveBackend());
        ASSERT_NE(backend, nullptr);
        // Stamped on each event built below, so that the host can tell which window it belongs to.
        sdlWindowId_ = SDL_GetWindowID(backend->MainSdlWindow());
    }
    // Modifier state and capture outlive a test, so both are reset here in case a failed one left
    // them set, before the SDL back end is replaced.
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        ReleaseCapture();
        host::Options options;
        options.headless = true;
        host::Start(options);
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        if (fakeDisplay_)
            unsetenv("DISPLAY");
        HostTest::TearDown();
    }

    // Only builds the event; Run pushes it. Pushed events do not change SDL's own keyboard state,
    // so the modifiers must be given for each key, as they stand at that event. The scan code
    // stays zero and the key is known by its symbol alone.
    SDL_Event Key(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) const {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = sdlWindowId_;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        return event;
    }
    // SDL reports typed characters apart from the keys that made them. The event holds a fixed
    // array, and SDL_strlcpy cuts longer text to fit and ends it with a zero.
    SDL_Event Text(const char* utf8) const {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = sdlWindowId_;
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        return event;
    }
    // The event's own button state stays zero, so the MK_LBUTTON expected during a drag cannot
    // come from the motion event itself.
    SDL_Event Motion(int x, int y) const {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = sdlWindowId_;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    SDL_Event Button(bool down, Uint8 button, int x, int y) const {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = sdlWindowId_;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.clicks = 1;
        return event;
    }

    // Pushes the events and runs the main loop's part: take, translate, next.
    std::vector<Out> Run(const std::vector<SDL_Event>& events) {
        // A copy of each event, because SDL_PushEvent takes a pointer to non-const.
        for (SDL_Event event : events)
            SDL_PushEvent(&event);
        std::vector<Out> out;
        MSG msg;
        // Stops at the first empty look at the queue. Messages are taken and translated but never
        // dispatched, so the window procedure plays no part in the results.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            EXPECT_EQ(msg.hwnd, window_);
            // Recorded before translation, since TranslateMessage posts the character as a message
            // of its own, which a later turn of the loop collects after its key-down.
            out.push_back({msg.message, msg.wParam, msg.lParam});
            TranslateMessage(&msg);
        }
        return out;
    }

    HWND window_ = nullptr;
    Uint32 sdlWindowId_ = 0;
    bool fakeDisplay_ = false;
};

// The lParam of a key release: bit 31 marks the release, bit 30 that the key was down before, and
// the low word is a repeat count of 1. 0x80000000 + 0x40000000 + 1 gives 0xC0000001.
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001);
// A key-down for a key already held: bit 30 without bit 31.
constexpr LPARAM kRepeat = 0x40000001;
// Bit 29 says that Alt is held; a first key-down with Alt is 0x20000000 + 1.
constexpr LPARAM kAlt = 0x20000001;
// Released with Alt still held: bits 31, 30 and 29, whose sum fills the top digit with E.
constexpr LPARAM kAltUp = static_cast<LPARAM>(0xE0000001);

// Each case pushes its events in one go and compares the full message list, so an extra, missing
// or misplaced message fails it. Printable characters come from SDL's text events: the semicolon
// key without one gives no WM_CHAR. Enter, Backspace, Tab, Escape and Ctrl with a letter have no
// text event here, so their characters must be made from the key-down.
TEST_F(SdlInputTest, KeysBecomeVirtualKeyMessagesWithTheirCharactersAfterThem) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Out> expected;
    };
    // Some expected values need care. Ctrl+C gives 3 and Ctrl+Z 26, the letter's place in the
    // alphabet, while Ctrl+1 gives no character. Alt's own release carries kUp, as Alt is no
    // longer held by then. F10 is a system key without the Alt bit; AltGr sets that bit but stays
    // an ordinary key. In the last case the euro sign becomes 0x80, the accented e 0xE9, and a
    // character outside Windows-1252 a question mark.
    const Case cases[] = {
        {"a letter, its text and the release",
         {Key(true, SDLK_a), Text("a"), Key(false, SDLK_a)},
         {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}, {WM_KEYUP, 'A', kUp}}},
        {"one key-down per auto-repeat",
         {Key(true, SDLK_x), Text("x"), Key(true, SDLK_x, KMOD_NONE, true), Text("x"), Key(false, SDLK_x)},
         {{WM_KEYDOWN, 'X', 1},
          {WM_CHAR, 'x', 1},
          {WM_KEYDOWN, 'X', kRepeat},
          {WM_CHAR, 'x', 1},
          {WM_KEYUP, 'X', kUp}}},
        {"shift comes as its own key",
         {Key(true, SDLK_LSHIFT, KMOD_LSHIFT), Key(true, SDLK_2, KMOD_LSHIFT), Text("@"),
          Key(false, SDLK_2, KMOD_LSHIFT), Key(false, SDLK_LSHIFT)},
         {{WM_KEYDOWN, VK_SHIFT, 1},
          {WM_KEYDOWN, '2', 1},
          {WM_CHAR, '@', 1},
          {WM_KEYUP, '2', kUp},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        {"Enter, Backspace, Tab and Escape are made from their key-downs",
         {Key(true, SDLK_RETURN), Key(true, SDLK_BACKSPACE), Key(true, SDLK_TAB), Key(true, SDLK_ESCAPE),
          Key(true, SDLK_KP_ENTER)},
         {{WM_KEYDOWN, VK_RETURN, 1},
          {WM_CHAR, 13, 1},
          {WM_KEYDOWN, VK_BACK, 1},
          {WM_CHAR, 8, 1},
          {WM_KEYDOWN, VK_TAB, 1},
          {WM_CHAR, 9, 1},
          {WM_KEYDOWN, VK_ESCAPE, 1},
          {WM_CHAR, 27, 1},
          {WM_KEYDOWN, VK_RETURN, 1},
          {WM_CHAR, 13, 1}}},
        {"Ctrl with a letter gives its control character",
         {Key(true, SDLK_LCTRL, KMOD_LCTRL), Key(true, SDLK_c, KMOD_LCTRL), Key(true, SDLK_z, KMOD_LCTRL),
          Key(true, SDLK_1, KMOD_LCTRL), Key(false, SDLK_LCTRL)},
         {{WM_KEYDOWN, VK_CONTROL, 1},
          {WM_KEYDOWN, 'C', 1},
          {WM_CHAR, 3, 1},
          {WM_KEYDOWN, 'Z', 1},
          {WM_CHAR, 26, 1},
          {WM_KEYDOWN, '1', 1},
          {WM_KEYUP, VK_CONTROL, kUp}}},
        {"Alt combinations are system keys with a system character",
         {Key(true, SDLK_LALT, KMOD_LALT), Key(true, SDLK_f, KMOD_LALT), Text("f"), Key(false, SDLK_f, KMOD_LALT),
          Key(false, SDLK_LALT)},
         {{WM_SYSKEYDOWN, VK_MENU, kAlt},
          {WM_SYSKEYDOWN, 'F', kAlt},
          {WM_SYSCHAR, 'f', kAlt},
          {WM_SYSKEYUP, 'F', kAltUp},
          {WM_SYSKEYUP, VK_MENU, kUp}}},
        {"F10 is a system key",
         {Key(true, SDLK_F10), Key(false, SDLK_F10)},
         {{WM_SYSKEYDOWN, VK_F10, 1}, {WM_SYSKEYUP, VK_F10, kUp}}},
        {"AltGr (Ctrl+Alt) is no system key", {Key(true, SDLK_e, KMOD_LCTRL | KMOD_RALT)}, {{WM_KEYDOWN, 'E', kAlt}}},
        {"other keys",
         {Key(true, SDLK_LEFT), Key(true, SDLK_F1), Key(true, SDLK_KP_7), Key(true, SDLK_SEMICOLON)},
         {{WM_KEYDOWN, VK_LEFT, 1},
          {WM_KEYDOWN, VK_F1, 1},
          {WM_KEYDOWN, VK_NUMPAD0 + 7, 1},
          {WM_KEYDOWN, VK_OEM_1, 1}}},
        {"the zoom keys (keypad plus and minus, = and Shift+=) each give their character once",
         {Key(true, SDLK_KP_PLUS), Text("+"), Key(false, SDLK_KP_PLUS), Key(true, SDLK_KP_MINUS), Text("-"),
          Key(false, SDLK_KP_MINUS), Key(true, SDLK_EQUALS), Text("="), Key(false, SDLK_EQUALS),
          Key(true, SDLK_LSHIFT, KMOD_LSHIFT), Key(true, SDLK_EQUALS, KMOD_LSHIFT), Text("+"),
          Key(false, SDLK_EQUALS, KMOD_LSHIFT), Key(false, SDLK_LSHIFT)},
         {{WM_KEYDOWN, VK_ADD, 1},
          {WM_CHAR, '+', 1},
          {WM_KEYUP, VK_ADD, kUp},
          {WM_KEYDOWN, VK_SUBTRACT, 1},
          {WM_CHAR, '-', 1},
          {WM_KEYUP, VK_SUBTRACT, kUp},
          {WM_KEYDOWN, VK_OEM_PLUS, 1},
          {WM_CHAR, '=', 1},
          {WM_KEYUP, VK_OEM_PLUS, kUp},
          {WM_KEYDOWN, VK_SHIFT, 1},
          {WM_KEYDOWN, VK_OEM_PLUS, 1},
          {WM_CHAR, '+', 1},
          {WM_KEYUP, VK_OEM_PLUS, kUp},
          {WM_KEYUP, VK_SHIFT, kUp}}},
        {"text in Windows-1252",
         {Text("\xE2\x82\xAC\xC3\xA9\xE6\xBC\xA2")},
         {{WM_CHAR, 0x80, 1}, {WM_CHAR, 0xE9, 1}, {WM_CHAR, '?', 1}}},
    };
    // The cases share one window, and some leave keys down. That is harmless because the repeat
    // bit follows SDL's repeat flag: keypad Enter after an unreleased Return is still expected
    // with lParam 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.events), c.expected);
    }
}

TEST_F(SdlInputTest, MouseComesAsClientPointsClampedUnlessCaptured) {
    // Packs x into the low word and y into the high one. The casts keep negative points intact as
    // 16-bit values: -5 becomes 0xFFFB.
    const auto point = [](int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); };
    // A button's flag is already set in its own press and already gone from its own release, and a
    // move in between carries it.
    EXPECT_EQ(Run({Motion(100, 50), Button(true, SDL_BUTTON_LEFT, 10, 20), Motion(12, 22),
                   Button(false, SDL_BUTTON_LEFT, 12, 22), Button(true, SDL_BUTTON_MIDDLE, 1, 1),
                   Button(false, SDL_BUTTON_MIDDLE, 1, 1)}),
              (std::vector<Out>{{WM_MOUSEMOVE, 0, point(100, 50)},
                                {WM_LBUTTONDOWN, MK_LBUTTON, point(10, 20)},
                                {WM_MOUSEMOVE, MK_LBUTTON, point(12, 22)},
                                {WM_LBUTTONUP, 0, point(12, 22)},
                                {WM_MBUTTONDOWN, MK_MBUTTON, point(1, 1)},
                                {WM_MBUTTONUP, 0, point(1, 1)}}));
    // SDL's mouse events have no modifier field, so Shift and Ctrl have to be set in SDL's global
    // state.
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_LCTRL));
    EXPECT_EQ(Run({Button(true, SDL_BUTTON_RIGHT, 5, 6), Button(false, SDL_BUTTON_RIGHT, 5, 6)}),
              (std::vector<Out>{{WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, point(5, 6)},
                                {WM_RBUTTONUP, MK_SHIFT | MK_CONTROL, point(5, 6)}}));
    // Cleared again, because the moves below expect a wParam of 0.
    SDL_SetModState(KMOD_NONE);
    // Outside the window: the edge of the client area, or the real point while the window has the capture.
    EXPECT_EQ(Run({Motion(700, -5)}), (std::vector<Out>{{WM_MOUSEMOVE, 0, point(639, 0)}}));
    // SetCapture returns the previous holder, and null shows that the press and release pairs
    // above left no capture behind.
    EXPECT_EQ(SetCapture(window_), nullptr);
    EXPECT_EQ(GetCapture(), window_);
    // The same motion that was just clamped to 639, 0 now has to arrive unchanged.
    EXPECT_EQ(Run({Motion(700, -5)}), (std::vector<Out>{{WM_MOUSEMOVE, 0, point(700, -5)}}));
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

// The editor's window opens beside the game's, not over it; moved by the user and closed, it opens again
// where it was left.
TEST_F(SdlInputTest, TheEditorWindowOpensBesideTheGameThenWhereItWasLastLeft) {
    auto* backend = dynamic_cast<host::detail::SdlBackend*>(&host::detail::ActiveBackend());
    ASSERT_NE(backend, nullptr);
    // With the game at the origin it covers x 0 to 639 and y 0 to 479, which is what the overlap
    // check below assumes.
    SDL_SetWindowPosition(backend->MainSdlWindow(), 0, 0);
    HWND editor = MakeWindow("Editor");
    ASSERT_NE(host::OpenEditorDesktop(editor, 320, 240), nullptr);
    SDL_Window* shown = backend->EditorSdlWindow();
    ASSERT_NE(shown, nullptr);
    // If no position were written, -1 would fail the check below, where 0 might look like a real
    // place.
    int x = -1;
    int y = -1;
    SDL_GetWindowPosition(shown, &x, &y);
    // Being clear on one axis is enough: 640, 0 and 0, 480 both pass, while 100, 100 would overlap
    // the game and fail.
    EXPECT_TRUE(x >= 640 || y >= 480) << "at " << x << ", " << y << " over the game's 640 x 480";

    // Stands in for the user dragging the window. The position has to be remembered across the
    // close, as the SDL window does not outlive it.
    SDL_SetWindowPosition(shown, 37, 51);
    host::CloseEditorDesktop();
    ASSERT_NE(host::OpenEditorDesktop(editor, 320, 240), nullptr);
    // Asks the back end for the window again, because the earlier pointer belonged to the desktop
    // that was closed.
    SDL_GetWindowPosition(backend->EditorSdlWindow(), &x, &y);
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 51);
    host::CloseEditorDesktop();
    DestroyWindow(editor);
}

TEST_F(SdlInputTest, TheWheelComesAsItsDistanceWithThePointerOnTheScreen) {
    const auto wheel = [this](float notches, int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = sdlWindowId_;
        // The cast drops the fraction, so a quarter notch has 0 here and the distance expected for
        // it can only come from preciseY.
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.preciseY = notches;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        return event;
    };
    const auto point = [](int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); };
    // One notch is 120, carried in the high word of wParam above the key flags. Two notches
    // towards the user are -240, written as 0x10000 - 240 = 0xFF10, and a quarter notch is 30.
    // Shift must be set globally, as the wheel event has no modifier field.
    SDL_SetModState(KMOD_LSHIFT);
    // Away from the user, towards; a touchpad's quarter notch; a point outside comes as the nearest edge.
    EXPECT_EQ(Run({wheel(1, 100, 50), wheel(-2, 10, 20), wheel(0.25f, 10, 20), wheel(-1, 700, 20)}),
              (std::vector<Out>{{WM_MOUSEWHEEL, (WPARAM{120} << 16) | MK_SHIFT, point(100, 50)},
                                {WM_MOUSEWHEEL, (WPARAM{0x10000 - 240} << 16) | MK_SHIFT, point(10, 20)},
                                {WM_MOUSEWHEEL, (WPARAM{30} << 16) | MK_SHIFT, point(10, 20)},
                                {WM_MOUSEWHEEL, (WPARAM{0x10000 - 120} << 16) | MK_SHIFT, point(639, 20)}}));
    SDL_SetModState(KMOD_NONE);
}

// Compares the script with hand-built SDL events instead of with a fixed message list, so both
// ways in must agree whatever the translation gives.
TEST_F(SdlInputTest, AScriptedEventComesAsTheSameEventOfTheUser) {
    struct Case {
        const char* script;
        std::vector<SDL_Event> events;  // the user's own
    };
    // The script names only the main key or text, so the player has to add the rest: Shift around
    // @, the modifier's own press and release, and a text event for Alt+F but none for Ctrl+C. In
    // the typed text, q comes with its key while the accented letter comes as text alone. The last
    // case also checks that scripted points are clamped like the user's.
    const Case cases[] = {
        {"0 key @",
         {Key(true, SDLK_LSHIFT, KMOD_LSHIFT), Key(true, SDLK_2, KMOD_LSHIFT), Text("@"),
          Key(false, SDLK_2, KMOD_LSHIFT), Key(false, SDLK_LSHIFT)}},
        {"0 key c ctrl",
         {Key(true, SDLK_LCTRL, KMOD_LCTRL), Key(true, SDLK_c, KMOD_LCTRL), Key(false, SDLK_c, KMOD_LCTRL),
          Key(false, SDLK_LCTRL)}},
        {"0 key f alt",
         {Key(true, SDLK_LALT, KMOD_LALT), Key(true, SDLK_f, KMOD_LALT), Text("f"), Key(false, SDLK_f, KMOD_LALT),
          Key(false, SDLK_LALT)}},
        {"0 key Escape", {Key(true, SDLK_ESCAPE), Key(false, SDLK_ESCAPE)}},
        {"0 type q\xC3\xA9", {Key(true, SDLK_q), Text("q"), Key(false, SDLK_q), Text("\xC3\xA9")}},
        {"0 click 5 6 right\n0 move 700 -5",
         {Button(true, SDL_BUTTON_RIGHT, 5, 6), Button(false, SDL_BUTTON_RIGHT, 5, 6), Motion(700, -5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Runs before the script is loaded, since Run takes whatever is waiting and would
        // otherwise mix scripted messages into the user's.
        const std::vector<Out> fromUser = Run(c.events);
        std::vector<host::InputEvent> events;
        std::string error;
        // Stops the test on a script that does not parse and prints the parser's own message.
        ASSERT_TRUE(host::ParseInputScript(c.script, "test.input", &events, &error)) << error;
        host::detail::InputPlayer::Instance().Load(events);
        // No SDL events are pushed this time, so each message must come from the loaded script,
        // drawn in by the same PeekMessageA loop.
        EXPECT_EQ(Run({}), fromUser);
    }
}

}  // namespace

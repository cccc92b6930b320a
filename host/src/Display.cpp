/*
 * Keeps the framebuffer of the one display and carries each frame to the active back end.
 * OpenDisplay allocates the pixels, callers draw into them and report what changed through
 * AddDisplayDamage, and PresentFrame hands over both and starts a new damage list. PresentFrame
 * also drives the editor desktop, the input script and the frame limit, so it counts frames even
 * with no display open. The state they share has no lock of its own.
 */
#include "host/Display.h"

#include <algorithm>
#include <vector>

#include "host/HeadlessDisplay.h"
#include "host/Host.h"
#include "host/Messages.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/EditorDesktopState.h"
#include "host/src/InputPlayer.h"
#include "host/src/WindowRegistry.h"

namespace host {

namespace {

// frame.pixels points into `pixels`, and lastFrame into lastPixels, so whatever resizes one of the
// vectors must rebuild its FrameBuffer too.
struct DisplayState {
    std::vector<uint16_t> pixels;
    FrameBuffer frame;
    HWND window = nullptr;
    bool open = false;
    bool fullScreen = false;
    uint64_t framesPresented = 0;
    // Lets the frame limit post its quit once, although later frames still pass the same test.
    bool quitPosted = false;
    std::vector<RECT> damage;
    // The last presented frame, kept only when --screenshot asks for it.
    std::vector<uint16_t> lastPixels;
    FrameBuffer lastFrame;
    // Set by tests and scripted runs in place of the back end's desktop.
    bool desktopScripted = false;
    DesktopMode scriptedDesktop;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Copies row by row because the pitch may be larger than width * 2. The copy is packed, so the
// padding stays out of the picture, and it outlives CloseDisplay().
void KeepLastFrame(DisplayState& state) {
    const FrameBuffer& frame = state.frame;
    state.lastPixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    const auto* base = reinterpret_cast<const uint8_t*>(frame.pixels);
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * frame.pitchBytes), frame.width,
                    state.lastPixels.begin() + static_cast<ptrdiff_t>(y) * frame.width);
    }
    state.lastFrame = FrameBuffer{state.lastPixels.data(), frame.width, frame.height, frame.width * 2};
}

}  // namespace

// Returns null for an empty size, a window the registry cannot update or a back end that refuses.
// Calling it again replaces the pixel buffer, so pixel pointers taken earlier must be fetched
// anew.
FrameBuffer* OpenDisplay(HWND window, int width, int height) {
    auto& state = State();
    if (width <= 0 || height <= 0 || !detail::WindowRegistry::Instance().Update(window, [&](detail::WindowRecord& w) {
            // The window takes the display's size, as a full-screen mode would.
            w.width = width;
            w.height = height;
        })) {
        return nullptr;
    }
    const int pitch = detail::PaddedPitchBytes(width);
    // The pitch is in bytes and a pixel takes two, hence the half.
    state.pixels.assign(static_cast<size_t>(pitch / 2) * static_cast<size_t>(height), 0);
    state.frame = FrameBuffer{state.pixels.data(), width, height, pitch};
    state.window = window;
    // The whole frame starts as damaged, so the first present shows all of it.
    state.damage.assign(1, RECT{0, 0, width, height});
    if (!detail::ActiveBackend().OpenDisplay(window, state.frame)) {
        CloseDisplay();
        return nullptr;
    }
    state.open = true;
    return &state.frame;
}

// Also runs with nothing open, as after a refused OpenDisplay, and then only clears the state.
// Full screen is left before the back end's display closes, and the pixels go last because the
// back end was given a frame that points into them.
void CloseDisplay() {
    auto& state = State();
    if (state.open) {
        if (state.fullScreen) {
            detail::ActiveBackend().SetFullScreen(false);
        }
        detail::ActiveBackend().CloseDisplay();
    }
    state.open = false;
    state.fullScreen = false;
    state.window = nullptr;
    state.pixels.clear();
    state.pixels.shrink_to_fit();
    state.frame = FrameBuffer{};
    state.damage.clear();
}

FrameBuffer* CurrentFrameBuffer() {
    auto& state = State();
    return state.open ? &state.frame : nullptr;
}

// Clips to the frame first: (-10, 5, 20, 30) becomes (0, 5, 20, 30), and what is empty or outside
// is dropped. A rectangle that lies inside one already listed adds nothing.
void AddDisplayDamage(const RECT& rect) {
    auto& state = State();
    if (!state.open) {
        return;
    }
    RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, state.frame.width),
           std::min<LONG>(rect.bottom, state.frame.height)};
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    for (RECT& d : state.damage) {
        if (d.left <= r.left && d.top <= r.top && d.right >= r.right && d.bottom >= r.bottom) {
            return;
        }
    }
    // Many small rectangles cost more to upload one by one than their bounds at once.
    if (state.damage.size() >= 32) {
        // The list shrinks to one rectangle that bounds the old entries and the new one. The
        // reference survives the erase because only the elements after the front are removed.
        RECT& all = state.damage.front();
        for (const RECT& d : state.damage) {
            all = RECT{std::min(all.left, d.left), std::min(all.top, d.top), std::max(all.right, d.right),
                       std::max(all.bottom, d.bottom)};
        }
        state.damage.erase(state.damage.begin() + 1, state.damage.end());
        r = RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                 std::max(all.bottom, r.bottom)};
        state.damage.front() = r;
        return;
    }
    state.damage.push_back(r);
}

// The damage is cleared only after the back end has had it. The count goes up before the input
// script plays, so the script sees the first frame as number 1.
void PresentFrame() {
    auto& state = State();
    if (state.open) {
        detail::ActiveBackend().Present(state.frame, state.damage);
        state.damage.clear();
        if (!CurrentOptions().screenshotPath.empty()) {
            KeepLastFrame(state);
        }
    }
    detail::PresentEditorDesktop();
    ++state.framesPresented;
    detail::InputPlayer::Instance().Play(state.framesPresented, state.open ? state.window : nullptr, state.frame.width,
                                         state.frame.height, state.open ? &state.frame : nullptr);
    // A negative limit means none. A limit of 3 posts the quit on the third frame, and 0 posts it
    // on the first, since the test runs after counting.
    const int64_t limit = CurrentOptions().frameLimit;
    if (limit >= 0 && state.framesPresented >= static_cast<uint64_t>(limit) && !state.quitPosted) {
        state.quitPosted = true;
        PostQuitMessage(0);
    }
}

uint64_t FramesPresented() {
    return State().framesPresented;
}

// The back end is asked only when the mode changes, and if it refuses, the flag and the damage
// stay as they were. Otherwise the whole frame is marked, so the next present redraws it.
bool SetDisplayFullScreen(bool on) {
    auto& state = State();
    if (!state.open) {
        return false;
    }
    if (state.fullScreen != on && !detail::ActiveBackend().SetFullScreen(on)) {
        return false;
    }
    state.fullScreen = on;
    state.damage.assign(1, RECT{0, 0, state.frame.width, state.frame.height});
    return true;
}

bool IsDisplayFullScreen() {
    return State().fullScreen;
}

DesktopMode GetDesktopMode() {
    return State().desktopScripted ? State().scriptedDesktop : detail::ActiveBackend().Desktop();
}

namespace headless {

// Overrides the back end's answer in GetDesktopMode() until ResetDisplay().
void SetDesktopMode(int width, int height, int bitsPerPixel) {
    State().desktopScripted = true;
    State().scriptedDesktop = DesktopMode{width, height, bitsPerPixel};
}

}  // namespace headless

// False when no frame was kept, which is so unless a screenshot path was set while a frame was
// presented.
bool WriteLastFramePng(const std::string& path) {
    auto& state = State();
    return !state.lastPixels.empty() && detail::WritePng(&state.lastFrame, path);
}

namespace detail {

// Plays the script at the current frame count without advancing it, and passes no frame.
void PlayInputScript() {
    auto& state = State();
    InputPlayer::Instance().Play(state.framesPresented, state.open ? state.window : nullptr, state.frame.width,
                                 state.frame.height, nullptr);
}

// Destroying some other window leaves the display open.
void DisplayWindowDestroyed(HWND hwnd) {
    if (State().open && State().window == hwnd) {
        CloseDisplay();
    }
}

void ResetDisplay() {
    CloseDisplay();
    headless::ResetDirectDraw();
    State().framesPresented = 0;
    State().quitPosted = false;
    State().lastPixels.clear();
    State().lastFrame = FrameBuffer{};
    State().desktopScripted = false;
}

// Rounds a row of 16-bit pixels up to a multiple of 4 bytes: a width of 5 needs 10 and gets 12, or
// 52 when headless.
int PaddedPitchBytes(int width) {
    const int pitch = (width * 2 + 3) & ~3;
    // Headless rows carry 40 bytes more than they need, so that code which assumes a pitch of
    // width * 2 draws visibly wrong pictures in the tests.
    return ActiveBackend().Kind() == Backend::Headless ? pitch + 40 : pitch;
}

}  // namespace detail

}  // namespace host

/*
 * Keeps one 16-bit picture for the editor's window in a single static state and hands it to the
 * active back end. Opening allocates the pixels and returns the frame to draw in, reported damage
 * sets a flag, and the present passes the frame on when that flag is set. With a screenshot path
 * set, each present also copies the picture, and this copy is what gets written at the end.
 * Closing frees the pixels but leaves the copy to the next present or the reset.
 */
#include "host/EditorDesktop.h"

#include <algorithm>
#include <vector>

#include "host/Host.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/EditorDesktopState.h"
#include "host/src/WindowRegistry.h"

namespace host {

namespace {

// The desktop's pixels live here in both back ends; the SDL back end shows them in a window of its own.
struct DesktopState {
    // frame.pixels points into this vector, so whatever resizes it must build frame anew.
    std::vector<uint16_t> pixels;
    FrameBuffer frame;
    HWND window = nullptr;
    bool open = false;
    bool damaged = false;
    std::vector<uint16_t> lastPixels;
    FrameBuffer lastFrame;
};

DesktopState& State() {
    static DesktopState state;
    return state;
}

}  // namespace

FrameBuffer* OpenEditorDesktop(HWND window, int width, int height) {
    auto& state = State();
    if (width <= 0 || height <= 0 || !detail::WindowRegistry::Instance().Update(window, [&](detail::WindowRecord& w) {
            w.width = width;
            w.height = height;
        })) {
        return nullptr;
    }
    const int pitch = detail::PaddedPitchBytes(width);
    // The pitch is in bytes and a pixel takes two: a pitch of 1288 at height 480 gives 644 * 480 =
    // 309120 pixels, padding included.
    state.pixels.assign(static_cast<size_t>(pitch / 2) * static_cast<size_t>(height), 0);
    state.frame = FrameBuffer{state.pixels.data(), width, height, pitch};
    state.window = window;
    // Set before the back end is asked, because CloseEditorDesktop calls the back end only while
    // open is true; a failed opening is thus undone there too.
    state.open = true;
    state.damaged = true;
    if (!detail::ActiveBackend().OpenEditorDisplay(window, state.frame)) {
        CloseEditorDesktop();
        return nullptr;
    }
    return &state.frame;
}

void CloseEditorDesktop() {
    auto& state = State();
    if (state.open)
        detail::ActiveBackend().CloseEditorDisplay();
    state.open = false;
    state.window = nullptr;
    state.pixels.clear();
    state.pixels.shrink_to_fit();
    state.frame = FrameBuffer{};
}

FrameBuffer* EditorDesktopFrameBuffer() {
    return State().open ? &State().frame : nullptr;
}

HWND EditorDesktopWindow() {
    return State().open ? State().window : nullptr;
}

void AddEditorDesktopDamage(const RECT& rect) {
    // Right and bottom are exclusive, so an empty rectangle adds nothing. Only a flag is kept: the
    // next present hands over the whole frame.
    if (State().open && rect.left < rect.right && rect.top < rect.bottom) {
        State().damaged = true;
    }
}

std::string EditorScreenshotPath(const std::string& path) {
    return detail::PathWithSuffix(path, "-editor");
}

namespace detail {

std::string PathWithSuffix(const std::string& path, const std::string& suffix) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot starts an extension only inside the last part of the path and not as its first
    // character: "out.png" gives "out-editor.png", "a.b/shot" gives "a.b/shot-editor".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1 ||
        (slash == std::string::npos && dot == 0)) {
        return path + suffix;
    }
    return path.substr(0, dot) + suffix + path.substr(dot);
}

void PresentEditorDesktop() {
    auto& state = State();
    if (!state.open) {
        // The screenshot shows the desktop only when the editor ran at the last frame.
        state.lastPixels.clear();
        state.lastFrame = FrameBuffer{};
        return;
    }
    if (state.damaged)
        ActiveBackend().PresentEditorDisplay(state.frame);
    state.damaged = false;
    if (CurrentOptions().screenshotPath.empty()) {
        return;
    }
    const FrameBuffer& frame = state.frame;
    state.lastPixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    const auto* base = reinterpret_cast<const uint8_t*>(frame.pixels);
    // Rows are read at the frame's pitch and stored without padding, which is why lastFrame's
    // pitch is width * 2.
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * frame.pitchBytes), frame.width,
                    state.lastPixels.begin() + static_cast<ptrdiff_t>(y) * frame.width);
    }
    state.lastFrame = FrameBuffer{state.lastPixels.data(), frame.width, frame.height, frame.width * 2};
}

bool WriteEditorDesktopScreenshot(const std::string& gamePath) {
    auto& state = State();
    return state.lastPixels.empty() || WritePng(&state.lastFrame, EditorScreenshotPath(gamePath));
}

void EditorDesktopWindowDestroyed(HWND hwnd) {
    if (State().open && State().window == hwnd) {
        CloseEditorDesktop();
    }
}

void ResetEditorDesktop() {
    CloseEditorDesktop();
    State().lastPixels.clear();
    State().lastFrame = FrameBuffer{};
}

}  // namespace detail

}  // namespace host

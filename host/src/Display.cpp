#include "host/Display.h"

#include <vector>

#include "host/Host.h"
#include "host/Messages.h"
#include "host/src/BackendImpl.h"
#include "host/src/DisplayState.h"
#include "host/src/WindowRegistry.h"

namespace host {

namespace {

struct DisplayState {
    std::vector<uint16_t> pixels;
    FrameBuffer frame;
    HWND window = nullptr;
    bool open = false;
    uint64_t framesPresented = 0;
    bool quitPosted = false;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

}  // namespace

FrameBuffer* OpenDisplay(HWND window, int width, int height) {
    auto& state = State();
    if (width <= 0 || height <= 0 || !detail::WindowRegistry::Instance().Update(window, [&](detail::WindowRecord& w) {
            // The window takes the display's size, as a full-screen mode would.
            w.width = width;
            w.height = height;
        })) {
        return nullptr;
    }
    state.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    state.frame = FrameBuffer{state.pixels.data(), width, height, width * 2};
    state.window = window;
    if (!detail::ActiveBackend().OpenDisplay(window, state.frame)) {
        CloseDisplay();
        return nullptr;
    }
    state.open = true;
    return &state.frame;
}

void CloseDisplay() {
    auto& state = State();
    if (state.open) {
        detail::ActiveBackend().CloseDisplay();
    }
    state.open = false;
    state.window = nullptr;
    state.pixels.clear();
    state.pixels.shrink_to_fit();
    state.frame = FrameBuffer{};
}

FrameBuffer* CurrentFrameBuffer() {
    auto& state = State();
    return state.open ? &state.frame : nullptr;
}

void PresentFrame() {
    auto& state = State();
    if (state.open) {
        detail::ActiveBackend().Present(state.frame);
    }
    ++state.framesPresented;
    const int64_t limit = CurrentOptions().frameLimit;
    if (limit >= 0 && state.framesPresented >= static_cast<uint64_t>(limit) && !state.quitPosted) {
        state.quitPosted = true;
        PostQuitMessage(0);
    }
}

uint64_t FramesPresented() {
    return State().framesPresented;
}

namespace detail {

void DisplayWindowDestroyed(HWND hwnd) {
    if (State().open && State().window == hwnd) {
        CloseDisplay();
    }
}

void ResetDisplay() {
    CloseDisplay();
    State().framesPresented = 0;
    State().quitPosted = false;
}

}  // namespace detail

}  // namespace host

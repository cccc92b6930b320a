/*
 * Keeps one borderless SDL window for each window handle opened here, and routes showing, painting
 * and pointer motion by that handle. A handle gets an entry only when Open succeeds; for others
 * Show returns false, and Present and Close do nothing.
 */
#include "host/src/sdl/SdlThreadWindows.h"

#include <vector>

#include "host/Messages.h"
#include "host/src/InputMessages.h"

namespace host::detail {

void SdlThreadWindows::Open(HWND hwnd, const RECT& rect, bool visible) {
    auto window = std::make_unique<SdlWindow>();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Created hidden, so that the border is gone and the place is set before it can be seen. On
    // failure the unique_ptr destroys the half-made window.
    if (!window->Create("", width, height, false) || !window->OpenDisplay(width, height))
        return;
    SDL_SetWindowBordered(window->Handle(), SDL_FALSE);
    SDL_SetWindowPosition(window->Handle(), rect.left, rect.top);
    if (visible)
        window->Show(true);
    windows_[hwnd] = std::move(window);
}

bool SdlThreadWindows::Show(HWND hwnd, bool visible) {
    const auto found = windows_.find(hwnd);
    if (found == windows_.end())
        return false;
    found->second->Show(visible);
    if (visible)
        SDL_RaiseWindow(found->second->Handle());
    return true;
}

void SdlThreadWindows::Present(HWND hwnd, const FrameBuffer& picture) {
    const auto found = windows_.find(hwnd);
    // The damage is the whole picture, so nothing of an earlier one remains inside its bounds.
    if (found != windows_.end())
        found->second->Present(picture, std::vector<RECT>{RECT{0, 0, picture.width, picture.height}});
}

void SdlThreadWindows::Close(HWND hwnd) {
    windows_.erase(hwnd);
}

bool SdlThreadWindows::Translate(const SDL_Event& event) {
    if (event.type != SDL_MOUSEMOTION)
        return false;
    for (const auto& [hwnd, window] : windows_) {
        if (window->Id() == event.motion.windowID) {
            PostMessageA(hwnd, WM_MOUSEMOVE, 0, PackPoint(event.motion.x, event.motion.y));
            return true;
        }
    }
    return false;
}

}  // namespace host::detail

// The program's SDL window follows the placement the game gives its window.
#include "host/src/sdl/SdlBackend.h"

namespace host::detail {

void SdlBackend::WindowPlaced(HWND hwnd, const RECT& rect) {
    SDL_Window* window = MainSdlWindow();
    if (hwnd != mainWindow_ || window == nullptr) {
        return;
    }
    // The window manager may keep the window elsewhere (tiling, or panels in the way); the game's
    // record keeps what it asked for, as the only answer it relies on is its own arithmetic.
    SDL_SetWindowPosition(window, rect.left, rect.top);
    if (rect.right > rect.left && rect.bottom > rect.top) {
        SDL_SetWindowSize(window, rect.right - rect.left, rect.bottom - rect.top);
    }
}

void SdlBackend::WindowRaised(HWND hwnd) {
    SDL_Window* window = hwnd == mainWindow_               ? MainSdlWindow()
                         : hwnd == editorDesktop_.Window() ? EditorSdlWindow()
                                                           : nullptr;
    if (hwnd != nullptr && window != nullptr) {
        SDL_RaiseWindow(window);
    }
}

RECT SdlBackend::WorkArea() const {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return BackendImpl::WorkArea();
    }
    return RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

}  // namespace host::detail

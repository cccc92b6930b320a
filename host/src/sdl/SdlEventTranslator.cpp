#include "host/src/sdl/SdlEventTranslator.h"

namespace host::detail {

void SdlEventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // A request to end (a signal, the session closing): ask the window, as closing it would.
            if (window_ != nullptr) {
                PostMessageA(window_, WM_CLOSE, 0, 0);
            } else {
                PostQuitMessage(0);
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& event) {
    if (window_ == nullptr || event.windowID != sdlWindowId_) {
        return;
    }
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostMessageA(window_, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            PostMessageA(window_, WM_ACTIVATEAPP, 1, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            PostMessageA(window_, WM_ACTIVATEAPP, 0, 0);
            break;
        default:
            break;
    }
}

}  // namespace host::detail

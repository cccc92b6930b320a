// Turns SDL events into the program's messages. Keyboard and mouse come here too.
#pragma once

#include <SDL.h>

#include "host/Messages.h"

namespace host::detail {

class SdlEventTranslator {
public:
    // The window that receives the messages, and its SDL window id.
    void SetWindow(HWND hwnd, Uint32 sdlWindowId) {
        window_ = hwnd;
        sdlWindowId_ = sdlWindowId;
    }

    void Translate(const SDL_Event& event);

private:
    void TranslateWindowEvent(const SDL_WindowEvent& event);

    HWND window_ = nullptr;
    Uint32 sdlWindowId_ = 0;
};

}  // namespace host::detail

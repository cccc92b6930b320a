// The editor's desktop under SDL: a second real window, resizable, with its own renderer and texture,
// beside the game's. Its events become messages of the desktop's host window.
#pragma once

#include <SDL.h>

#include "host/Display.h"
#include "host/Win32Types.h"
#include "host/src/sdl/SdlEventTranslator.h"
#include "host/src/sdl/SdlWindow.h"

namespace host::detail {

class SdlEditorDesktop {
public:
    // Opens the window (or resizes it) for the desktop of `hwnd`: where the user last left it in this run,
    // else where it hides least of `beside` (the game's window).
    bool Open(HWND hwnd, const FrameBuffer& frame, SDL_Window* beside);
    void Present(const FrameBuffer& frame);
    void Close();
    HWND Window() const { return hwnd_; }
    SDL_Window* Handle() const { return window_.Handle(); }
    // Translates an event of the desktop's window; false for events of other windows.
    bool Translate(const SDL_Event& event);

private:
    HWND hwnd_ = nullptr;
    SdlWindow window_;
    SdlEventTranslator translator_;
    bool remembered_ = false;
    SDL_Point lastPlace_{};
};

}  // namespace host::detail

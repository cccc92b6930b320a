// Turns SDL events into the Windows messages of the program's window: keys as virtual-key codes
// (key-down before its character, one key-down per auto-repeat, Alt combinations and F10 as system
// keys), typed text as WM_CHAR in Windows-1252, the mouse as client points packed in lParam (the wheel
// as WM_MOUSEWHEEL, its point on the screen as Windows gives it), and activation and closing.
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
    // The client area the mouse is clamped to. Without it, the display's frame (or else the SDL
    // window's size) is the client area.
    void SetClientSize(int width, int height) {
        clientWidth_ = width;
        clientHeight_ = height;
    }

    void Translate(const SDL_Event& event);

    // The virtual-key code of an SDL key, 0 for keys the game has no code for.
    static UINT VirtualKeyFor(SDL_Keycode key);

private:
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateKey(const SDL_KeyboardEvent& event);
    void TranslateText(const SDL_TextInputEvent& event);
    void TranslateMouse(UINT message, Sint32 x, Sint32 y);
    // The wheel as WM_MOUSEWHEEL: the distance in WHEEL_DELTA a notch, the pointer in screen coordinates.
    void TranslateWheel(const SDL_MouseWheelEvent& event);
    // The MK_ flags of the buttons and modifier keys held.
    WPARAM MouseFlags() const;
    LPARAM ClientPoint(Sint32 x, Sint32 y) const;
    void ClientSize(int* width, int* height) const;

    HWND window_ = nullptr;
    Uint32 sdlWindowId_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    WPARAM buttons_ = 0;       // MK_ flags of the buttons held
    Uint16 keyModifiers_ = 0;  // the modifiers of the last key event
    float wheelLeft_ = 0;      // the part of a notch turned and not yet reported
};

}  // namespace host::detail

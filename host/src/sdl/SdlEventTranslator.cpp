/*
 * Turns SDL events into messages posted to one window, dropping input and window events that carry
 * another SDL window's id. Translate sorts them by type, and its helpers work out the key code,
 * text or point. Some state lasts between events: held buttons go into the flags of later mouse
 * messages, the last key's modifiers decide what becomes of the text after it, and fractions of a
 * wheel notch wait for the next turn.
 */
#include "host/src/sdl/SdlEventTranslator.h"

#include "host/Display.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "host/src/Cp1252.h"
#include "host/src/InputMessages.h"

namespace host::detail {

namespace {

struct KeyCode {
    SDL_Keycode key;
    UINT virtualKey;
};

// Keys outside the runs that VirtualKeyFor computes. Left and right Shift, Ctrl and Alt share one
// code each, while the two GUI keys keep their own. SDLK_KP_0 is here because SDL numbers it after
// SDLK_KP_9, not before SDLK_KP_1.
constexpr KeyCode kKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

}  // namespace

// Tries the runs of consecutive codes first, then searches the table. A key found in neither gives
// 0, for which TranslateKey posts nothing.
UINT SdlEventTranslator::VirtualKeyFor(SDL_Keycode key) {
    // SDL names letter keys by the small letter, Windows by the capital: SDLK_c lies 2 past SDLK_a
    // and gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<UINT>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<UINT>('0' + (key - SDLK_0));
    }
    // SDL's F13 does not follow directly on F12, so the run ends here and later function keys give
    // 0.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    }
    // The run begins at 1, hence the added 1: SDLK_KP_3 gives VK_NUMPAD0 + 1 + 2, the code of
    // numpad 3.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return VK_NUMPAD0 + 1 + static_cast<UINT>(key - SDLK_KP_1);
    }
    for (const KeyCode& k : kKeys) {
        if (k.key == key) {
            return k.virtualKey;
        }
    }
    return 0;
}

void SdlEventTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // A request to end from the window system (the session closing): ask the window, as closing it
            // would. Signals are the host's own (host/EndSignals.h).
            if (window_ != nullptr) {
                PostMessageA(window_, WM_CLOSE, 0, 0);
            } else {
                PostQuitMessage(0);
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (window_ != nullptr && event.key.windowID == sdlWindowId_) {
                TranslateKey(event.key);
            }
            break;
        case SDL_TEXTINPUT:
            if (window_ != nullptr && event.text.windowID == sdlWindowId_) {
                TranslateText(event.text);
            }
            break;
        case SDL_MOUSEMOTION:
            if (window_ != nullptr && event.motion.windowID == sdlWindowId_) {
                TranslateMouse(WM_MOUSEMOVE, event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (window_ != nullptr && event.wheel.windowID == sdlWindowId_) {
                TranslateWheel(event.wheel);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (window_ == nullptr || event.button.windowID != sdlWindowId_) {
                break;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            WPARAM flag = 0;
            UINT message = 0;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    flag = MK_LBUTTON;
                    message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
                    break;
                case SDL_BUTTON_RIGHT:
                    flag = MK_RBUTTON;
                    message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
                    break;
                case SDL_BUTTON_MIDDLE:
                    flag = MK_MBUTTON;
                    message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
                    break;
                default:
                    break;
            }
            // Other buttons, such as side buttons, leave message at 0 and stop here, before they
            // can touch buttons_.
            if (message == 0) {
                break;
            }
            // Must come before TranslateMouse, whose flags are read from buttons_: a left press
            // then carries MK_LBUTTON in its own message and the release does not. Other held
            // buttons keep their flags.
            buttons_ = down ? buttons_ | flag : buttons_ & ~flag;
            // A double click comes as a second button-down: the game's window class asks for no
            // double-click messages.
            TranslateMouse(message, event.button.x, event.button.y);
            break;
        }
        default:
            break;
    }
}

// Checks the window and id itself, because Translate passes window events on unchecked.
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
            // Buttons released while another program has the pointer are never reported to us.
            buttons_ = 0;
            PostMessageA(window_, WM_ACTIVATEAPP, 0, 0);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& event) {
    // The text that follows a key belongs to the modifiers of that key.
    keyModifiers_ = event.keysym.mod;
    const UINT key = VirtualKeyFor(event.keysym.sym);
    // The return comes after keyModifiers_ is set: a key without a code may still type text, and
    // TranslateText must judge that text by this key's modifiers, not by an earlier key's.
    if (key == 0) {
        return;
    }
    const bool down = event.type == SDL_KEYDOWN;
    // SDL's modifiers of a modifier key's own event already count that key going down or up.
    const HeldModifiers held{(event.keysym.mod & KMOD_ALT) != 0, (event.keysym.mod & KMOD_CTRL) != 0};
    const MSG msg = KeyMessage(window_, key, down, held, event.repeat != 0);
    PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void SdlEventTranslator::TranslateText(const SDL_TextInputEvent& event) {
    // The characters of Alt combinations are made from their key-downs (WM_SYSCHAR).
    if ((keyModifiers_ & KMOD_ALT) != 0 && (keyModifiers_ & KMOD_CTRL) == 0) {
        // Alt together with Ctrl goes on to be typed, since Windows treats AltGr as that pair.
        return;
    }
    // One message for each Windows-1252 byte, with a repeat count of 1. Without the cast to
    // uint8_t, a byte such as 0xE9 would be sign-extended into wParam where char is signed.
    for (char c : Utf8ToCp1252(event.text)) {
        PostMessageA(window_, WM_CHAR, static_cast<uint8_t>(c), 1);
    }
}

// Takes the first size known: the one given to SetClientSize, then the current frame's, then the
// SDL window's. With none of them both results are 0, and ClientPoint does not scale.
void SdlEventTranslator::ClientSize(int* width, int* height) const {
    if (clientWidth_ > 0 && clientHeight_ > 0) {
        *width = clientWidth_;
        *height = clientHeight_;
        return;
    }
    if (const FrameBuffer* frame = CurrentFrameBuffer(); frame != nullptr && frame->width > 0) {
        *width = frame->width;
        *height = frame->height;
        return;
    }
    *width = 0;
    *height = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(sdlWindowId_)) {
        SDL_GetWindowSize(window, width, height);
    }
}

LPARAM SdlEventTranslator::ClientPoint(Sint32 x, Sint32 y) const {
    int width = 0;
    int height = 0;
    ClientSize(&width, &height);
    // A full-screen window shows the frame stretched: window pixels back to frame pixels.
    int windowWidth = 0;
    int windowHeight = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(sdlWindowId_)) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    }
    if (windowWidth > 0 && windowHeight > 0 && width > 0 && height > 0 &&
        (windowWidth != width || windowHeight != height)) {
        // With a 640 by 480 frame in a 1920 by 1080 window, (960, 540) becomes 960 * 640 / 1920 =
        // 320 and 540 * 480 / 1080 = 240. Multiplying first keeps the precision, and 64 bits keep
        // the product from overflowing.
        x = static_cast<Sint32>(static_cast<int64_t>(x) * width / windowWidth);
        y = static_cast<Sint32>(static_cast<int64_t>(y) * height / windowHeight);
    }
    return ClientPointParam(x, y, width, height);
}

// Buttons come from the events translated so far, Shift and Ctrl from SDL's state at the time of
// the call.
WPARAM SdlEventTranslator::MouseFlags() const {
    WPARAM flags = buttons_;
    const SDL_Keymod modifiers = SDL_GetModState();
    if ((modifiers & KMOD_SHIFT) != 0) {
        flags |= MK_SHIFT;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        flags |= MK_CONTROL;
    }
    return flags;
}

void SdlEventTranslator::TranslateMouse(UINT message, Sint32 x, Sint32 y) {
    PostMessageA(window_, message, MouseFlags(), ClientPoint(x, y));
}

void SdlEventTranslator::TranslateWheel(const SDL_MouseWheelEvent& event) {
    // A wheel that turns in finer steps than a notch (a touchpad) reports fractions; they add up here
    // to the distance Windows reports, WHEEL_DELTA a notch.
    wheelLeft_ += event.preciseY * static_cast<float>(WHEEL_DELTA);
    // The cast cuts toward zero, so both directions behave alike. Three turns of 0.004 notch add
    // up to 0.48, 0.96 and 1.44: the first two post nothing, the third reports 1 and keeps 0.44.
    const auto delta = static_cast<int>(wheelLeft_);
    if (delta == 0) {
        return;
    }
    wheelLeft_ -= static_cast<float>(delta);
    const auto client = static_cast<uintptr_t>(ClientPoint(event.mouseX, event.mouseY));
    const MSG msg = WheelMessage(window_, static_cast<int16_t>(LOWORD(client)), static_cast<int16_t>(HIWORD(client)),
                                 delta, MouseFlags());
    PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

}  // namespace host::detail

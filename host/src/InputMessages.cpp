/*
 * Turns points, wheel turns and key changes into the values a window message carries. Nothing is
 * posted or stored here: the results go back to the caller, and only the mouse capture and the
 * window's position are read from outside.
 */
#include "host/src/InputMessages.h"

#include <algorithm>

#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace host::detail {

LPARAM PackPoint(int x, int y) {
    // Going through uint16_t keeps a negative x from spilling its sign into y: (-1, 2) packs to
    // 0x0002FFFF.
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<uint16_t>(x)) |
                               (static_cast<DWORD>(static_cast<uint16_t>(y)) << 16));
}

LPARAM ClientPointParam(int x, int y, int width, int height) {
    // An empty client area has no edge to clamp to: width - 1 would fall below 0, which std::clamp
    // does not allow.
    if (GetCapture() == nullptr && width > 0 && height > 0) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
    } else {
        x = std::clamp(x, -32768, 32767);
        y = std::clamp(y, -32768, 32767);
    }
    return PackPoint(x, y);
}

MSG WheelMessage(HWND window, int x, int y, int delta, WPARAM keys) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    // One notch back, -120, becomes 0xFF88 in the high word.
    const auto distance =
        static_cast<WPARAM>(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(delta, -32768, 32767))));
    return MSG{window, WM_MOUSEWHEEL, (distance << 16) | (keys & 0xFFFF), PackPoint(point.x, point.y), 0};
}

MSG KeyMessage(HWND window, UINT virtualKey, bool down, HeldModifiers held, bool repeat) {
    const bool system = virtualKey == VK_MENU || virtualKey == VK_F10 || (held.alt && !held.control);
    UINT message = 0;
    if (down) {
        message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    } else {
        message = system ? WM_SYSKEYUP : WM_KEYUP;
    }
    LPARAM lParam = 1;
    if (held.alt) {
        lParam |= kKeyContextAlt;
    }
    if (!down) {
        lParam |= kKeyPreviouslyDown | kKeyTransitionUp;
    } else if (repeat) {
        lParam |= kKeyPreviouslyDown;
    }
    return MSG{window, message, virtualKey, lParam, 0};
}

}  // namespace host::detail

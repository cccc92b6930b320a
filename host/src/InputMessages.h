// The mouse and key messages as the window system posts them to a window, shared by the SDL back end's
// event translator, the headless input helpers and the input script's player, so that every source of
// input reports points, keys and modifiers alike.
#pragma once

#include "host/Messages.h"

namespace host::detail {

// A point packed in a mouse message's lParam: x in the low word, y in the high word, each as a signed
// 16-bit number.
LPARAM PackPoint(int x, int y);
// A point of a window's client area of width x height, as a mouse message reports it: without the
// mouse capture only points inside the client area are reported (the nearest edge stands for a point
// outside); while a window holds the capture the point comes as it is, as far as 16 bits reach.
LPARAM ClientPointParam(int x, int y, int width, int height);

// A notch of the wheel in WM_MOUSEWHEEL's distance.
constexpr int WHEEL_DELTA = 120;

// The wheel message of a turn of `delta` (120 a notch, positive away from the user) with the pointer at
// client point (x, y) of `window`: wParam carries the buttons and modifier keys held (MK_ flags) in its
// low word and the distance in its high word, lParam the pointer in screen coordinates.
MSG WheelMessage(HWND window, int x, int y, int delta, WPARAM keys);

// The modifier keys down as a key goes down or up (the key itself counted when it is one of them).
struct HeldModifiers {
    bool alt = false;
    bool control = false;
};
// The key-down or key-up message of a virtual key, a system key (WM_SYSKEYDOWN, WM_SYSKEYUP) for Alt
// combinations (not AltGr, which Windows reports as Ctrl+Alt and treats as ordinary keys), the Alt key
// itself and F10. lParam: repeat count 1, the Alt context bit while Alt is down, the previous-state bit
// on auto-repeats and key-ups and the transition bit on key-ups.
MSG KeyMessage(HWND window, UINT virtualKey, bool down, HeldModifiers held, bool repeat = false);

}  // namespace host::detail

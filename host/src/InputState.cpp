/*
 * Keeps one shared record of keys, buttons, pointer and capture, and answers the Windows input
 * calls from it. NoteTaken brings the record up to date from each message taken from the queue,
 * and the global functions at the end read it through Instance. SetCursorPos and the capture calls
 * change it directly and tell the active back end. Nothing here locks, so the record belongs to
 * the thread that runs the message loop.
 */
#include "host/src/InputState.h"

#include "host/VirtualKeys.h"
#include "host/src/BackendImpl.h"
#include "host/src/WindowRegistry.h"

namespace host::detail {

namespace {

bool IsToggleKey(UINT key) {
    return key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL;
}

}  // namespace

InputState& InputState::Instance() {
    static InputState state;
    return state;
}

// A code beyond the tables is ignored, as wParam could hold any number.
void InputState::SetDown(UINT virtualKey, bool down) {
    if (virtualKey >= kVirtualKeyCount) {
        return;
    }
    // A toggle key changes its state on each press, not on auto-repeats.
    if (down && !down_[virtualKey] && IsToggleKey(virtualKey)) {
        toggled_[virtualKey] = !toggled_[virtualKey];
    }
    // Written last, because the test above needs the state from before this message to tell a
    // press from a repeat.
    down_[virtualKey] = down;
}

void InputState::NoteTaken(const MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            SetDown(static_cast<UINT>(msg.wParam), true);
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            SetDown(static_cast<UINT>(msg.wParam), false);
            return;
        default:
            break;
    }
    // Wheel messages lie past this range, and their point is in screen coordinates, so they leave
    // the pointer as it is.
    if (msg.message < WM_MOUSEMOVE || msg.message > WM_MBUTTONUP) {
        return;
    }
    // Mouse messages carry the button and modifier state in wParam and the client point in lParam.
    SetDown(VK_LBUTTON, (msg.wParam & MK_LBUTTON) != 0);
    SetDown(VK_RBUTTON, (msg.wParam & MK_RBUTTON) != 0);
    SetDown(VK_MBUTTON, (msg.wParam & MK_MBUTTON) != 0);
    // The halves are read as signed: 0xFFF6 is -10, a point left of the window, as happens while
    // the mouse is captured.
    POINT point{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(msg.lParam))),
                static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(msg.lParam)))};
    if (msg.hwnd != nullptr) {
        ClientToScreen(msg.hwnd, &point);
    }
    cursor_ = point;
}

bool InputState::IsDown(UINT virtualKey) const {
    return virtualKey < kVirtualKeyCount && down_[virtualKey];
}

bool InputState::IsToggled(UINT virtualKey) const {
    return virtualKey < kVirtualKeyCount && toggled_[virtualKey];
}

POINT InputState::CursorPos() const {
    return cursor_;
}

HWND InputState::SetCapture(HWND hwnd) {
    HWND previous = capture_;
    capture_ = hwnd;
    // The back end hears only of real changes, so capturing the same window again is silent.
    if (previous != hwnd) {
        ActiveBackend().CaptureChanged(hwnd);
    }
    return previous;
}

void InputState::Reset() {
    *this = InputState();
}

}  // namespace host::detail

HWND SetCapture(HWND hwnd) {
    // Null passes through and releases the capture; a handle that is no window changes nothing.
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        return nullptr;
    }
    return host::detail::InputState::Instance().SetCapture(hwnd);
}

BOOL ReleaseCapture() {
    host::detail::InputState::Instance().SetCapture(nullptr);
    return TRUE;
}

HWND GetCapture() {
    HWND capture = host::detail::InputState::Instance().Capture();
    // The record can still name a window that has since been destroyed, so the handle is checked
    // on each call.
    return IsWindow(capture) ? capture : nullptr;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) {
        return FALSE;
    }
    *point = host::detail::InputState::Instance().CursorPos();
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    host::detail::InputState::Instance().SetCursorPos(POINT{x, y});
    host::detail::ActiveBackend().PointerWarped(POINT{x, y});
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    auto window = host::detail::WindowRegistry::Instance().Find(hwnd);
    if (!window || point == nullptr) {
        return FALSE;
    }
    // With the window at 100,50 the screen point 130,70 becomes 30,20.
    point->x -= window->x;
    point->y -= window->y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    auto window = host::detail::WindowRegistry::Instance().Find(hwnd);
    if (!window || point == nullptr) {
        return FALSE;
    }
    // Our windows have no frame: the client area starts at the window's position.
    point->x += window->x;
    point->y += window->y;
    return TRUE;
}

// Bit 15 tells that the key is down and bit 0 that it is toggled: Caps Lock held while on gives
// 0x8001, negative as a SHORT.
SHORT GetKeyState(int virtualKey) {
    if (virtualKey < 0) {
        return 0;
    }
    const auto& state = host::detail::InputState::Instance();
    const auto key = static_cast<UINT>(virtualKey);
    int value = state.IsToggled(key) ? 1 : 0;
    if (state.IsDown(key)) {
        value |= 0x8000;
    }
    return static_cast<SHORT>(static_cast<uint16_t>(value));
}

// Uses the same record, so it too follows the messages taken; only the toggle bit is masked off.
SHORT GetAsyncKeyState(int virtualKey) {
    return static_cast<SHORT>(GetKeyState(virtualKey) & static_cast<SHORT>(0x8000));
}

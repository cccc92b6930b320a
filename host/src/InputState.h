// The input state the message loop keeps: which keys and buttons are down, the toggle keys, the
// pointer position and the capture window. It follows the messages as they are taken from the queue,
// so GetKeyState answers for the moment of the message being handled, as on Windows.
#pragma once

#include "host/Messages.h"
#include "host/VirtualKeys.h"

namespace host::detail {

class InputState {
public:
    static InputState& Instance();

    // Updates the state from a key or mouse message just taken from the queue.
    void NoteTaken(const MSG& msg);

    bool IsDown(UINT virtualKey) const;
    bool IsToggled(UINT virtualKey) const;
    POINT CursorPos() const;
    void SetCursorPos(POINT point) { cursor_ = point; }

    HWND Capture() const { return capture_; }
    // Answers the window that held the capture before.
    HWND SetCapture(HWND hwnd);

    void Reset();

private:
    void SetDown(UINT virtualKey, bool down);

    bool down_[kVirtualKeyCount] = {};
    bool toggled_[kVirtualKeyCount] = {};
    POINT cursor_{0, 0};
    HWND capture_ = nullptr;
};

}  // namespace host::detail

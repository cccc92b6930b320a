// The window events carried in framework messages. Mouse events carry x in the low 16 bits of param1
// and y in the low 16 bits of param2 (signed), and the mouse flags in param3.
#pragma once

#include <cstdint>

#include "framework/core/JXMessage.h"

// Event types.
enum JXEventType : uint32_t {
    kJXEventDestroy = 1,
    kJXEventNotify = 3,
    kJXEventChar = 4,
    kJXEventKeyDown = 5,
    kJXEventKeyUp = 6,
    kJXEventMouseDownL = 7,
    kJXEventMouseDownR = 8,
    kJXEventMouseUpL = 9,
    kJXEventMouseUpR = 10,
    kJXEventMouseMove = 11,
    kJXEventEndModal = 12,
    kJXEventFocusLost = 16,
    kJXEventFocusGained = 17,
    kJXEventMouseEnter = 20,
    kJXEventMouseLeave = 21,
    kJXEventTimer = 22,  // a window timer fired; param1: the timer's cookie (main thread, see the window manager)
    kJXEventMouseWheel =
        23,  // the wheel turned over a window: x, y and flags as a mouse event; see JXMessageWheelDelta
};

// Key modifier mask of key events, and the mouse flags of mouse events.
constexpr uint32_t kJXModShift = 1;
constexpr uint32_t kJXModControl = 2;
constexpr uint32_t kJXModAlt = 4;  // mouse flags only
constexpr uint32_t kJXModLeftButton = 16;
constexpr uint32_t kJXModRightButton = 32;

inline int32_t JXMessageX(const JXMessage& message) {
    return static_cast<int16_t>(message.param1 & 0xFFFF);
}
inline int32_t JXMessageY(const JXMessage& message) {
    return static_cast<int16_t>(message.param2 & 0xFFFF);
}

// The distance a wheel event turned: kJXWheelNotch a notch, positive when turned away from the user (scroll up).
constexpr int32_t kJXWheelNotch = 120;
inline int32_t JXMessageWheelDelta(const JXMessage& message) {
    return static_cast<int16_t>((message.param3 >> 16) & 0xFFFF);
}

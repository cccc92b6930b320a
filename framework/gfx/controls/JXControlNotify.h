// The codes of the notify events {3, code, parameter, 0} that controls send their owner window.
#pragma once

#include <cstdint>

enum JXNotifyCode : uint32_t {
    kJXNotifyClicked = 1,  // a button was clicked; parameter: the button window
    kJXNotifyHeld = 2,     // a hold button was held 500 ms; parameter: its window id
};

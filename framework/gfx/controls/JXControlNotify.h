// The codes of the notify events {3, code, parameter, 0} that controls send their owner window.
#pragma once

#include <cstdint>

enum JXNotifyCode : uint32_t {
    kJXNotifyClicked = 1,  // a button was clicked; parameter: the button window
    kJXNotifyHeld = 2,     // a hold button was held 500 ms; parameter: its window id
    // A pie menu's events, sent at once; parameter: the menu window unless said otherwise.
    kJXNotifyPieSelection = 16,  // the highlighted item changed
    kJXNotifyPieChosen = 17,     // an item was chosen
    kJXNotifyPieCancelled = 18,  // closed without a choice (parameter 27 when by the Escape key)
    kJXNotifyPieChar = 19,       // a character was typed; parameter: the character
    kJXNotifyPieKey = 20,        // a key was pressed; parameter: its virtual-key code
};

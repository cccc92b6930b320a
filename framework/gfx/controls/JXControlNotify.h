// The codes of the notify events {3, code, parameter, 0} that controls send their owner window.
#pragma once

#include <cstdint>

enum JXNotifyCode : uint32_t {
    kJXNotifyClicked = 1,        // a button was clicked; parameter: the button window
    kJXNotifyHeld = 2,           // a hold button was held 500 ms; parameter: its window id
    kJXNotifyListSelection = 6,  // a list box's selection; parameter: the list box, sent at once
    kJXNotifyEnter = 9,          // Enter in a line input; parameter 0
    kJXNotifySpinUp = 10,        // a spinner stepped up; parameter: its value
    kJXNotifySpinDown = 11,      // a spinner stepped down; parameter: its value
    kJXNotifyComboChoice = 13,   // a combo box's choice or Enter; parameter 0
    kJXNotifyValue = 14,         // a slider's or scroll bar's value changed; parameter: the control, sent at once
    // A pie menu's events, sent at once; parameter: the menu window unless said otherwise.
    kJXNotifyPieSelection = 16,  // the highlighted item changed; also the combo box's twin's choice
    kJXNotifyPieChosen = 17,     // an item was chosen
    kJXNotifyPieCancelled = 18,  // closed without a choice (parameter 27 when by the Escape key)
    kJXNotifyPieChar = 19,       // a character was typed; parameter: the character
    kJXNotifyPieKey = 20,        // a key was pressed; parameter: its virtual-key code
    kJXNotifyEdited = 22,        // the user changed a line input's text; parameter: the line input, sent at once
    kJXNotifyFocusLost = 23,     // a line input lost the keyboard focus; parameter: the line input, sent at once
    kJXNotifyMenuCommand = 21,   // a menu bar's or toolbar's command was chosen; parameter: the command
    kJXNotifyMenuOpening = 24,   // a menu bar's pop-up is about to open (its items may change); sent at once
    kJXNotifyDoubleClick = 25,  // a second press on the same row of a list, tree or report list within the double-click
                                // time and distance; parameter: the list
    kJXNotifyHeaderClick = 26,  // a report list's column header was clicked; parameter: the list
    kJXNotifyRightClick = 27,   // a right press on a report list (its row selected first); parameter: the list
    kJXNotifyRowEnter = 28,     // Enter in a report list with the keyboard focus; parameter: the list
    kJXNotifyComboOpening = 29,  // a combo box's list is about to open (it may take the field's text first);
                                 // parameter: the combo box, sent at once
};

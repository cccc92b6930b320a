// The characters TranslateMessage makes from key-downs (a US keyboard layout).
#pragma once

#include "host/Win32Types.h"

namespace host::detail {

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool capsLock = false;
};

// The Windows-1252 character a key gives with the modifiers, or 0 when it gives none. Control with a
// letter gives 1 to 26. With `printable` false only the control characters are made (Enter 13,
// Backspace 8, Tab 9, Escape 27, Ctrl+letter): the window system sends the others as text.
int CharacterForKey(UINT virtualKey, KeyModifiers modifiers, bool printable = true);

}  // namespace host::detail
